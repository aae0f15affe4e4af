#pragma once
// The player's input: named axes and buttons over keyboard, mouse, game pads and joysticks;
// keys by SDL keycode; touches; the accelerometer and gyroscope (or their stand-ins); the
// system language. The game reads the process-wide instance, input(); tests make their own.
//
// Each frame the window calls, in this order:
//   input.begin_frame();                       // clears the "this frame" edges
//   while (SDL_PollEvent(&e)) input.handle_event(e);
//   input.update(real_seconds);                // keyboard axes ramp, motion emulation
// Headless runs skip the events and drive the names through the overrides instead.
#include <SDL_keycode.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/bindings.h"
#include "engine/input/pointer.h"
#include "engine/input/touch.h"
#include "engine/math/quat.h"

union SDL_Event;

namespace eng {

// What stands in for the device's motion sensors when no game pad has them.
enum class MotionEmulation : uint8_t {
  Off,    // no tilt without a sensor (acceleration reads zero)
  Mouse,  // the mouse's offset from the window centre tilts the virtual device
  Axes,   // the "Horizontal" and "Vertical" axes tilt it (keys, pad or joystick)
};

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Before SDL_Init: the hints this input layer relies on (sensors are read as sensors).
  static void set_sdl_hints();
  // After SDL_Init with the game-controller subsystem: adds the player's own pad mappings
  // (SDL's built-in ones and SDL_GAMECONTROLLERCONFIG(_FILE) apply already). Pads present at
  // start arrive as events like any other.
  void load_pad_mappings(const std::filesystem::path& mapping_file);
  // After SDL_Init with the sensor subsystem: opens the device's own accelerometer when it has
  // one (phones and tablets; SDL 2.26 has no desktop Linux sensor driver, so there it finds none).
  void open_sensors();
  // What open_sensors does for each sensor it opens: events of this instance id are read as a
  // sensor of this SDL_SensorType. Tests name a made-up id to feed it SDL_SENSORUPDATE events.
  void track_sensor(int32_t instance_id, int sdl_sensor_type);
  // Closes every pad, joystick and sensor this input opened.
  void close_devices();

  // ---- the frame ----
  void begin_frame();
  void handle_event(const SDL_Event& e);
  void update(float real_seconds);

  // ---- named axes and buttons ----
  // -1..1, keyboard ramps smoothed, analog axes through their dead zone. Unknown names read 0.
  float axis(std::string_view name) const;
  // Without the keyboard smoothing: keys give -1, 0 or 1.
  float axis_raw(std::string_view name) const;
  bool button(std::string_view name) const;       // held
  bool button_down(std::string_view name) const;  // went down this frame
  bool button_up(std::string_view name) const;    // went up this frame

  const Bindings& bindings() const { return bindings_; }
  void set_bindings(Bindings b);

  // Scripted input (headless runs, autopilots, tests): the value replaces whatever the devices
  // say for that name until it is cleared. A button override going down or up counts as an edge.
  void set_axis_override(std::string_view name, float value);
  void set_button_override(std::string_view name, bool held);
  void clear_override(std::string_view name);
  void clear_overrides();

  // Scripted key presses (headless runs, tests): the key goes down or up as the keyboard would
  // say it, so named axes ramp and buttons get their edges as for a real press.
  void press_key(SDL_Keycode k, bool down);

  // ---- the mouse stick (Bindings::mouse_stick) ----
  // On: the pointer's offset from the window's centre drives the axes bound to the mouse. Turning
  // it on (again) puts the pointer at the centre, where the stick rests.
  void set_mouse_stick(bool on);
  bool mouse_stick_on() const;
  // The stick's deflection, each component -1..1 after the dead zone (+x right, +y up); zero
  // while the stick is off.
  Vec2 mouse_stick() const;

  // ---- keys and mouse ----
  bool key(SDL_Keycode k) const;
  bool key_down(SDL_Keycode k) const;
  bool key_up(SDL_Keycode k) const;
  // The back action: Escape on a desktop, the system back key on phones.
  bool back_pressed() const;
  Vec2 mouse_position() const;  // window pixels, origin lower left
  Vec2 mouse_delta() const;     // this frame
  Vec2 mouse_wheel() const;     // this frame
  // The wheel's vertical turns since the start (+ away from the player): readers that do not
  // run every frame take the difference from their last reading.
  float mouse_wheel_total() const;
  bool mouse_button(int button) const;  // SDL_BUTTON_LEFT .. SDL_BUTTON_X2
  bool mouse_button_down(int button) const;
  bool mouse_button_up(int button) const;

  // ---- the window ----
  // Needed to turn SDL's top-left coordinates into ours; kept up to date by resize events.
  void set_window_size(int width, int height);
  Vec2 window_size() const;
  bool focused() const;

  // ---- touches ----
  const std::vector<Touch>& touches() const;
  // The mouse acts as one finger (for trying touch controls on a desktop).
  void set_touch_emulation(bool on);
  bool touch_emulation() const;
  // Touches in touch order, then the mouse (id -1) unless it is emulating a finger.
  std::vector<Pointer> pointers() const;

  // ---- motion ----
  // Gravity in g in phone axes (motion.h): from the device's own accelerometer when it reports,
  // else from a game pad's, else from the emulation, else zero.
  Vec3 acceleration() const;
  bool has_accelerometer() const;  // a real sensor reports
  void set_motion_emulation(MotionEmulation mode);
  MotionEmulation motion_emulation() const;
  // The gyroscope's attitude (motion.h); identity while the gyroscope is off.
  void set_gyro_enabled(bool on);
  bool gyro_enabled() const;
  void set_gyro_update_interval(float seconds);
  float gyro_update_interval() const;
  Quat gyro_attitude() const;

  // ---- game pads ----
  int pad_count() const;
  // Called when the pad last used is unplugged (the game pauses).
  void on_active_pad_removed(std::function<void()> callback);

  // ---- language ----
  // "zh_CN", "en_US", ... most preferred first; asked again when the system says it changed.
  const std::vector<std::string>& preferred_locales() const;
  // Replaces what the system says for the rest of the run (a command-line choice); the system's
  // own changes no longer count.
  void override_preferred_locales(std::vector<std::string> locales);

  struct State;  // everything the devices report (input_state.h)

 private:
  std::unique_ptr<State> s_;
  Bindings bindings_;
};

// The instance the game reads.
Input& input();

}  // namespace eng
