#pragma once
// What the devices have reported (private to the input module).
#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/motion.h"

namespace eng {

struct ButtonState {
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  void set(bool down) {
    if (down && !held) pressed = true;
    if (!down && held) released = true;
    held = down;
  }
  void clear_edges() { pressed = released = false; }
};

struct PadState {
  SDL_GameController* handle = nullptr;  // null for pads known only from their events
  std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  std::array<ButtonState, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  // Each axis pushed past half way, in either direction, as a button.
  std::array<ButtonState, SDL_CONTROLLER_AXIS_MAX> axis_plus{}, axis_minus{};
  std::optional<Vec3> gravity;  // the latest accelerometer reading
  uint64_t gyro_stamp_us = 0;
};

// A motion sensor of the device itself (a phone's or tablet's), read through SDL's sensor API.
struct SensorState {
  SDL_Sensor* handle = nullptr;  // null for sensors known only from their events (tests)
  SDL_SensorType type = SDL_SENSOR_UNKNOWN;
  std::optional<Vec3> gravity;  // the latest accelerometer reading
};

struct JoystickState {
  SDL_Joystick* handle = nullptr;
  std::vector<float> axes;
  std::vector<ButtonState> buttons;
};

struct Input::State {
  std::unordered_map<SDL_Keycode, ButtonState> keys;
  std::array<ButtonState, 8> mouse_buttons{};
  Vec2 mouse_position, mouse_delta, mouse_wheel;
  float mouse_wheel_total = 0;
  bool mouse_stick_on = false;
  int width = 0, height = 0;
  bool focused = true;

  TouchTracker touches;
  bool touch_emulation = false;

  std::map<SDL_JoystickID, PadState> pads;
  std::map<SDL_JoystickID, JoystickState> joysticks;
  SDL_JoystickID active_pad = -1;
  SDL_JoystickID accel_pad = -1;  // the pad whose accelerometer is read
  std::function<void()> on_active_pad_removed;
  std::map<SDL_SensorID, SensorState> sensors;
  SDL_SensorID accel_sensor = -1;  // the device accelerometer that is read

  MotionEmulation emulation = MotionEmulation::Off;
  TiltEmulation tilt;
  LookEmulation look;
  GyroIntegrator gyro;
  SDL_JoystickID gyro_pad = -1;
  bool gyro_enabled = false;
  float gyro_interval = 0.0166f;

  std::map<std::string, float, std::less<>> key_axis;  // smoothed keyboard value per axis
  std::map<std::string, float, std::less<>> axis_overrides;
  std::map<std::string, ButtonState, std::less<>> button_overrides;

  mutable std::optional<std::vector<std::string>> locales;
  bool locales_overridden = false;  // set by override_preferred_locales: system changes are ignored

  // Devices (input_devices.cpp).
  void open_pad(int device_index);
  void open_joystick(int device_index);
  void remove_pad(SDL_JoystickID id);
  void remove_joystick(SDL_JoystickID id);
  void pad_axis(SDL_JoystickID id, int axis, int16_t value);
  void pad_button(SDL_JoystickID id, int button, bool down);
  void pad_sensor(const SDL_ControllerSensorEvent& e);
  void joystick_axis(SDL_JoystickID id, int axis, int16_t value);
  void joystick_button(SDL_JoystickID id, int button, bool down);
  void open_sensors();
  void device_sensor(const SDL_SensorEvent& e);
  // The accelerometer reading tilt uses: the device's own, else a pad's; null when none reports.
  const Vec3* accelerometer_gravity() const;
  void close_all();

  // Reading bindings.
  float analog(const Binding& b, float dead_zone) const;  // pad and joystick axes, the largest
  ButtonState digital(const Binding& b) const;            // any device; edges included
  Vec2 mouse_offset() const;                              // from the window centre, -1..1
  Vec2 mouse_stick(const MouseStick& m) const;            // the stick's deflection, -1..1
};

float apply_dead_zone(float v, float dead_zone);

}  // namespace eng
