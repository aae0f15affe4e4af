/*
 * Turns SDL events into the state of keys, mouse, touches, pads and joysticks, and answers queries
 * for named axes and buttons from it through the current bindings. In a frame, begin_frame has to
 * come first, because it wipes the edges and deltas that handle_event then records; update moves
 * the smoothed key axes, and the queries combine the devices on demand. Overrides are looked up
 * before any device and hide it for that name. Apart from the bindings, the state lives in State
 * behind s_.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/internal/input_state.h"
#include "engine/input/locale.h"

namespace eng {

namespace {

// The mouse, when it acts as a finger, is a touch device of its own.
constexpr int64_t kMouseTouchDevice = -1000;

}  // namespace

Input::Input() : s_(std::make_unique<State>()) {}

Input::~Input() { s_->close_all(); }

void Input::set_sdl_hints() {
  // Read the device's accelerometer as a sensor (open_sensors), not as extra joystick axes.
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
}

void Input::load_pad_mappings(const std::filesystem::path& mapping_file) {
  std::error_code ec;
  // The mapping file is optional: an empty path or a missing file is passed over without a log
  // line. The error_code form keeps exists() from throwing.
  if (mapping_file.empty() || !std::filesystem::exists(mapping_file, ec)) return;
  int n = SDL_GameControllerAddMappingsFromFile(mapping_file.c_str());
  if (n < 0) log_warn("game pad mappings in '{}' were not read: {}", mapping_file.string(), SDL_GetError());
  else log_info("{} game pad mappings read from '{}'", n, mapping_file.string());
}

void Input::open_sensors() { s_->open_sensors(); }

void Input::track_sensor(int32_t instance_id, int sdl_sensor_type) {
  // Indexing creates the entry when the sensor id is new.
  s_->sensors[instance_id].type = static_cast<SDL_SensorType>(sdl_sensor_type);
}

void Input::close_devices() { s_->close_all(); }

void Input::begin_frame() {
  State& s = *s_;
  // Only the edges are cleared. What is held has to outlast the frame, since key repeats are
  // ignored and nothing would set it again.
  for (auto& [k, b] : s.keys) b.clear_edges();
  for (ButtonState& b : s.mouse_buttons) b.clear_edges();
  // mouse_wheel_total is left out on purpose of the query: it keeps adding up across frames.
  s.mouse_delta = s.mouse_wheel = Vec2::zero();
  for (auto& [id, p] : s.pads) {
    for (ButtonState& b : p.buttons) b.clear_edges();
    for (ButtonState& b : p.axis_plus) b.clear_edges();
    for (ButtonState& b : p.axis_minus) b.clear_edges();
  }
  for (auto& [id, j] : s.joysticks)
    for (ButtonState& b : j.buttons) b.clear_edges();
  // Overridden buttons follow the same rhythm, so an edge made by an override also lasts one
  // frame.
  for (auto& [name, b] : s.button_overrides) b.clear_edges();
  s.touches.begin_frame();
}

void Input::handle_event(const SDL_Event& e) {
  State& s = *s_;
  // SDL's y runs down from the top; ours up from the bottom. Finger coordinates are 0..1 over
  // the window, 1 being the last pixel.
  auto from_top = [&](float x, float y) { return Vec2{x, static_cast<float>(s.height - 1) - y}; };
  // In a window 800 wide, an x of 1 lands on 799. The max keeps a size of 0, as before any size is
  // known, from giving -1.
  auto finger_pos = [&](float nx, float ny) {
    return Vec2{nx * static_cast<float>(std::max(0, s.width - 1)), (1.0f - ny) * static_cast<float>(std::max(0, s.height - 1))};
  };
  // Plays the mouse as finger 0 of its own device: what is 1 for down, -1 for up and 0 for a move.
  // Moves count only while the left button is held, as a finger does not hover.
  auto mouse_finger = [&](Vec2 p, int what) {
    if (!s.touch_emulation) return;
    TouchTracker::Key key{kMouseTouchDevice, 0};
    if (what > 0) s.touches.down(key, p);
    else if (what < 0) s.touches.up(key, p);
    else if (s.mouse_buttons[SDL_BUTTON_LEFT].held) s.touches.move(key, p);
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;  // held keys are held; repeats are for text
      s.keys[e.key.keysym.sym].set(e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger already told us
      Vec2 p = from_top(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Several motions in one frame add up: from 10 to 14 and then 11 gives a delta of 1.
      s.mouse_delta += p - s.mouse_position;
      s.mouse_position = p;
      mouse_finger(p, 0);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button >= s.mouse_buttons.size()) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 p = from_top(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // A button event carries a position of its own, so any movement since the last motion event
      // is counted here.
      s.mouse_delta += p - s.mouse_position;
      s.mouse_position = p;
      // Compares with the state before set() below, so a second down or up in a row does not start
      // or end the finger again. The order of the two steps matters.
      if (e.button.button == SDL_BUTTON_LEFT && down != s.mouse_buttons[SDL_BUTTON_LEFT].held)
        mouse_finger(p, down ? 1 : -1);
      s.mouse_buttons[e.button.button].set(down);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      s.mouse_wheel += Vec2{e.wheel.preciseX, e.wheel.preciseY};
      // "Natural" scrolling reports the turns the other way round; the total counts the wheel itself.
      s.mouse_wheel_total += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's own mouse-as-touch; we do our own
      // The key pairs the device with the finger, which keeps equal finger ids on two devices
      // apart.
      TouchTracker::Key key{static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId)};
      Vec2 p = finger_pos(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) s.touches.down(key, p);
      else if (e.type == SDL_FINGERUP) s.touches.up(key, p);
      else s.touches.move(key, p);
      break;
    }
    // SDL's "which" is a device index when a device is added but an instance id in the removal and
    // motion events. The same holds for joysticks below.
    case SDL_CONTROLLERDEVICEADDED:
      s.open_pad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      s.remove_pad(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      s.pad_axis(e.caxis.which, e.caxis.axis, e.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      s.pad_button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      s.pad_sensor(e.csensor);
      break;
    case SDL_SENSORUPDATE:
      s.device_sensor(e.sensor);
      break;
    case SDL_JOYDEVICEADDED:
      s.open_joystick(e.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      s.remove_joystick(e.jdevice.which);
      break;
    case SDL_JOYAXISMOTION:
      s.joystick_axis(e.jaxis.which, e.jaxis.axis, e.jaxis.value);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      s.joystick_button(e.jbutton.which, e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      // SDL can send both events for one resize; storing the same size twice changes nothing.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        set_window_size(e.window.data1, e.window.data2);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while another window has focus never reach us: let go of everything.
        s.focused = false;
        // Pads and joysticks are not let go here, only keys, mouse buttons and touches.
        for (auto& [k, b] : s.keys) b.set(false);
        for (ButtonState& b : s.mouse_buttons) b.set(false);
        s.touches.end_all();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        s.focused = true;
      }
      break;
    case SDL_LOCALECHANGED:
      // Dropping the list makes preferred_locales ask the system again at its next call; an
      // overridden list stays.
      if (!s.locales_overridden) s.locales.reset();
      break;
    default:
      break;
  }
}

namespace {

// The value the keys ask for, before smoothing: -1, 0 or 1. Two held keys of one direction still
// count once, and opposite keys cancel to 0.
float key_target(const Input::State& s, const AxisBinding& ab) {
  float t = 0;
  if (std::any_of(ab.positive.begin(), ab.positive.end(), [&](const Binding& b) { return s.digital(b).held; })) t += 1;
  if (std::any_of(ab.negative.begin(), ab.negative.end(), [&](const Binding& b) { return s.digital(b).held; })) t -= 1;
  return t;
}

// On equal strength the first argument stays, so 0.5 against -0.5 gives 0.5.
float largest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

// Moves only the keys' part of each axis. Pads, joysticks and the mouse stick are read at query
// time and are not smoothed here.
void Input::update(float real_seconds) {
  State& s = *s_;
  // A negative or non-finite step counts as 0, so that it cannot spoil the stored values.
  float dt = std::isfinite(real_seconds) && real_seconds > 0 ? real_seconds : 0.0f;
  for (const auto& [name, ab] : bindings_.axes) {
    float target = key_target(s, ab);
    // An axis seen for the first time starts at 0.
    float& v = s.key_axis[name];
    if (target != 0.0f) {
      // With sensitivity 3 and a step of 0.1 s, a value of 0.6 heading for -1 is first set to 0
      // and then reaches -0.3. Without snap it would only come down to 0.3.
      if (ab.snap && v != 0.0f && (v > 0) != (target > 0)) v = 0.0f;
      v = mathf::move_towards(v, target, ab.sensitivity * dt);
    } else {
      // With gravity 3 and the same step, 0.6 falls to 0.3. A gravity of 0 leaves the axis where
      // it was when the key was released.
      v = mathf::move_towards(v, 0.0f, ab.gravity * dt);
    }
  }
}


namespace {

// The analog devices of one axis over the keys' value v: the strongest wins.
float with_analog(const Input::State& s, const Bindings& bindings, const AxisBinding& ab, float v) {
  // The keys' value is the starting point and each device replaces it only if it is further from
  // 0. Values are not added, so a key at 1 and a stick at 0.5 give 1.
  for (const Binding& b : ab.pad) v = largest(v, s.analog(b, ab.dead_zone));
  for (const Binding& b : ab.joystick) v = largest(v, s.analog(b, ab.dead_zone));
  if (s.mouse_stick_on && !ab.mouse.empty()) {
    const Vec2 stick = s.mouse_stick(bindings.mouse_stick);
    for (const Binding& b : ab.mouse) {
      // With the stick at y 0.4, "-y" gives -0.4. With x at -0.4, "+x" gives 0, because the half
      // it reads lies on the other side.
      float m = (b.code == kMouseAxisX ? stick.x : stick.y) * b.sign;
      v = largest(v, b.half ? std::max(0.0f, m) : m);
    }
  }
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

float Input::axis(std::string_view name) const {
  // An override is returned as stored, even for a name that has no binding.
  if (auto it = s_->axis_overrides.find(name); it != s_->axis_overrides.end()) return it->second;
  const AxisBinding* ab = bindings_.axis(name);
  if (!ab) return 0.0f;
  float v = 0;
  // Before the first update() an axis has no smoothed value, and its keys count as 0.
  if (auto it = s_->key_axis.find(name); it != s_->key_axis.end()) v = it->second;
  return with_analog(*s_, bindings_, *ab, v);
}

float Input::axis_raw(std::string_view name) const {
  if (auto it = s_->axis_overrides.find(name); it != s_->axis_overrides.end()) return it->second;
  const AxisBinding* ab = bindings_.axis(name);
  if (!ab) return 0.0f;
  // Takes the keys' target in place of the smoothed value, so a held key gives its full 1 or -1 at
  // once.
  return with_analog(*s_, bindings_, *ab, key_target(*s_, *ab));
}

namespace {

// The one place where a named button is worked out; button, button_down and button_up each pick a
// flag from the result.
ButtonState button_state(const Input::State& s, const Bindings& bindings, std::string_view name) {
  if (auto it = s.button_overrides.find(name); it != s.button_overrides.end()) return it->second;
  ButtonState out;
  const ButtonBinding* bb = bindings.button(name);
  if (!bb) return out;
  auto merge = [&](const std::vector<Binding>& list) {
    for (const Binding& b : list) {
      ButtonState d = s.digital(b);
      // Each flag is combined by itself across all controls, so with two keys on one action a
      // frame can report both held and released.
      out.held = out.held || d.held;
      out.pressed = out.pressed || d.pressed;
      out.released = out.released || d.released;
    }
  };
  for (const auto* list : {&bb->keys, &bb->pad, &bb->joystick}) merge(*list);
  // The mouse stick's buttons add to the normal lists, and only while the stick is on.
  if (s.mouse_stick_on)
    if (auto it = bindings.mouse_stick.buttons.find(name); it != bindings.mouse_stick.buttons.end()) merge(it->second);
  return out;
}

}  // namespace

bool Input::button(std::string_view name) const { return button_state(*s_, bindings_, name).held; }
bool Input::button_down(std::string_view name) const { return button_state(*s_, bindings_, name).pressed; }
bool Input::button_up(std::string_view name) const { return button_state(*s_, bindings_, name).released; }

void Input::set_bindings(Bindings b) {
  bindings_ = std::move(b);
  // Smoothed values of axes that no longer exist would only linger.
  std::erase_if(s_->key_axis, [&](const auto& kv) { return !bindings_.axis(kv.first); });
}

void Input::set_axis_override(std::string_view name, float value) {
  // A non-finite value becomes 0; clamp alone would let NaN through.
  float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  auto it = s_->axis_overrides.find(name);
  if (it == s_->axis_overrides.end()) s_->axis_overrides.emplace(std::string(name), v);
  else it->second = v;
}

void Input::set_button_override(std::string_view name, bool held) {
  auto it = s_->button_overrides.find(name);
  if (it == s_->button_overrides.end()) {
    // Taking over from the devices: the override's first state counts against theirs.
    ButtonState from = button_state(*s_, bindings_, name);
    // A press or release the devices made this frame is not taken over as the override's own. The
    // held state stays and is what set() below starts from.
    from.clear_edges();
    it = s_->button_overrides.emplace(std::string(name), from).first;
  }
  it->second.set(held);
}

// The same name can be overridden as an axis and as a button, so both are removed. Queries fall
// back to the devices at once.
void Input::clear_override(std::string_view name) {
  if (auto it = s_->axis_overrides.find(name); it != s_->axis_overrides.end()) s_->axis_overrides.erase(it);
  if (auto it = s_->button_overrides.find(name); it != s_->button_overrides.end()) s_->button_overrides.erase(it);
}

void Input::clear_overrides() {
  s_->axis_overrides.clear();
  s_->button_overrides.clear();
}

// Writes to the same state as a real key event, so bindings and key queries cannot tell the two
// apart.
void Input::press_key(SDL_Keycode k, bool down) { s_->keys[k].set(down); }

void Input::set_mouse_stick(bool on) {
  State& s = *s_;
  s.mouse_stick_on = on;
  if (!on) return;
  // The stick rests at the centre: the pointer goes there (SDL reports the move as motion).
  s.mouse_position = {s.width * 0.5f, s.height * 0.5f};
  // Without SDL's video part there is no pointer to move.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // The window under the pointer is preferred, then the one with the keyboard; with neither, only
  // the stored position changes.
  SDL_Window* window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  if (window) SDL_WarpMouseInWindow(window, s.width / 2, s.height / 2);
}

bool Input::mouse_stick_on() const { return s_->mouse_stick_on; }

Vec2 Input::mouse_stick() const { return s_->mouse_stick_on ? s_->mouse_stick(bindings_.mouse_stick) : Vec2::zero(); }

// These queries name the key itself, so neither the action bindings nor the overrides by name
// affect them.
bool Input::key(SDL_Keycode k) const { return s_->digital({BindingKind::Key, k}).held; }
bool Input::key_down(SDL_Keycode k) const { return s_->digital({BindingKind::Key, k}).pressed; }
bool Input::key_up(SDL_Keycode k) const { return s_->digital({BindingKind::Key, k}).released; }
// SDLK_AC_BACK is what SDL reports for Android's back button.
bool Input::back_pressed() const { return key_down(SDLK_ESCAPE) || key_down(SDLK_AC_BACK); }

Vec2 Input::mouse_position() const { return s_->mouse_position; }
Vec2 Input::mouse_delta() const { return s_->mouse_delta; }
Vec2 Input::mouse_wheel() const { return s_->mouse_wheel; }
float Input::mouse_wheel_total() const { return s_->mouse_wheel_total; }
bool Input::mouse_button(int b) const { return s_->digital({BindingKind::MouseButton, b}).held; }
bool Input::mouse_button_down(int b) const { return s_->digital({BindingKind::MouseButton, b}).pressed; }
bool Input::mouse_button_up(int b) const { return s_->digital({BindingKind::MouseButton, b}).released; }

void Input::set_window_size(int width, int height) {
  // Sizes below 0 are stored as 0, so later arithmetic never sees a negative one.
  s_->width = std::max(0, width);
  s_->height = std::max(0, height);
}

Vec2 Input::window_size() const { return {static_cast<float>(s_->width), static_cast<float>(s_->height)}; }
bool Input::focused() const { return s_->focused; }

const std::vector<Touch>& Input::touches() const { return s_->touches.touches(); }

void Input::set_touch_emulation(bool on) {
  if (on == s_->touch_emulation) return;
  // The emulated finger is lifted while the mode ends, because mouse_finger ignores the mouse from
  // then on and the touch would stay down.
  if (!on) s_->touches.up({kMouseTouchDevice, 0}, s_->mouse_position);
  s_->touch_emulation = on;
}

bool Input::touch_emulation() const { return s_->touch_emulation; }

std::vector<Pointer> Input::pointers() const {
  std::vector<Pointer> out;
  s_->touches.append_pointers(out);
  // With emulation on, the mouse is already among the touches and would be listed twice. Otherwise
  // it is appended last with id -1, whether or not its button is held.
  if (!s_->touch_emulation) {
    const ButtonState& left = s_->mouse_buttons[SDL_BUTTON_LEFT];
    Pointer m;
    m.id = -1;
    m.position = s_->mouse_position;
    m.delta = s_->mouse_delta;
    m.down = left.held;
    m.pressed = left.pressed;
    m.released = left.released;
    out.push_back(m);
  }
  return out;
}

// A real accelerometer reading comes first, and emulation fills in only when there is none. With
// neither, the result is zero.
Vec3 Input::acceleration() const {
  const State& s = *s_;
  if (const Vec3* g = s.accelerometer_gravity()) return *g;
  switch (s.emulation) {
    case MotionEmulation::Mouse:
      return s.tilt.gravity(s.mouse_offset());
    case MotionEmulation::Axes:
      // Goes through axis(), so keys, sticks and overrides all tilt the device. A name without
      // binding or override reads 0.
      return s.tilt.gravity({axis("Horizontal"), axis("Vertical")});
    case MotionEmulation::Off:
      break;
  }
  return Vec3::zero();
}

bool Input::has_accelerometer() const { return s_->accelerometer_gravity() != nullptr; }

void Input::set_motion_emulation(MotionEmulation mode) { s_->emulation = mode; }
MotionEmulation Input::motion_emulation() const { return s_->emulation; }

void Input::set_gyro_enabled(bool on) { s_->gyro_enabled = on; }
bool Input::gyro_enabled() const { return s_->gyro_enabled; }
void Input::set_gyro_update_interval(float seconds) {
  // An unusable interval is ignored and the earlier one stays.
  if (std::isfinite(seconds) && seconds > 0) s_->gyro_interval = seconds;
}
float Input::gyro_update_interval() const { return s_->gyro_interval; }

Quat Input::gyro_attitude() const {
  const State& s = *s_;
  // While the gyro is disabled the attitude is identity, even with a pad gyro or emulation at
  // hand.
  if (!s.gyro_enabled) return Quat::identity();
  // A pad gyro counts only once it has started; until then the emulation answers.
  if (s.gyro_pad >= 0 && s.gyro.started()) return s.gyro.attitude();
  switch (s.emulation) {
    case MotionEmulation::Mouse:
      return s.look.attitude(s.mouse_offset());
    case MotionEmulation::Axes:
      return s.look.attitude({axis("Horizontal"), axis("Vertical")});
    case MotionEmulation::Off:
      break;
  }
  return Quat::identity();
}

int Input::pad_count() const { return static_cast<int>(s_->pads.size()); }

void Input::on_active_pad_removed(std::function<void()> callback) { s_->on_active_pad_removed = std::move(callback); }

const std::vector<std::string>& Input::preferred_locales() const {
  // The system is asked once and the answer kept. The returned reference is good until a locale
  // change or an override replaces the list.
  if (!s_->locales) s_->locales = eng::preferred_locales();
  return *s_->locales;
}

void Input::override_preferred_locales(std::vector<std::string> locales) {
  s_->locales = std::move(locales);
  // Keeps a later SDL_LOCALECHANGED event from discarding the list set here.
  s_->locales_overridden = true;
}

Input& input() {
  // Never destroyed, so nothing touches SDL after SDL_Quit; the app calls close_devices() first.
  static Input* instance = new Input();
  return *instance;
}

}  // namespace eng
