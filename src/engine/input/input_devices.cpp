// Game pads and joysticks: opening them as they come, their reports, and reading bindings.
// SDL gives ADDED events a device index and REMOVED events an instance id; everything after
// opening is keyed by the instance id.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/internal/input_state.h"

namespace eng {

namespace {

// Pushed past half way reads as pressed; it must come back under 0.4 to read as released, so an
// axis resting near the threshold does not chatter.
constexpr float kPressAt = 0.5f, kReleaseAt = 0.4f;

// SDL axis values run from -32768 to 32767, so dividing by 32767 takes the lowest one slightly
// past -1; the clamp brings it back to exactly -1.
float normalized(int16_t v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// Goes through set() so that crossings leave pressed and released edges. From rest, 0.45 changes
// nothing; 0.6 presses, 0.45 then stays held, and 0.39 releases.
void threshold(ButtonState& b, float v) {
  if (!b.held && v > kPressAt) b.set(true);
  else if (b.held && v < kReleaseAt) b.set(false);
}

// Ors each flag separately, so the result can mix devices: if one pad lets go of a button while
// another still holds it, held and released are both true for that frame.
void merge(ButtonState& into, const ButtonState& b) {
  into.held = into.held || b.held;
  into.pressed = into.pressed || b.pressed;
  into.released = into.released || b.released;
}

}  // namespace

// Rescales what lies past the dead zone so the output starts from 0 at its edge instead of
// jumping. With a dead zone of 0.2, 0.2 gives 0, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1 gives 1.
// The negated test also turns NaN into 0.
float apply_dead_zone(float v, float dead_zone) {
  float a = std::fabs(v);
  if (!(a > dead_zone)) return 0.0f;
  float out = std::min(1.0f, (a - dead_zone) / (1.0f - dead_zone));
  return v < 0 ? -out : out;
}

void Input::State::open_pad(int device_index) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // SDL counts opens per device and remove_pad closes once, so a pad that already has a handle
  // must not be opened again. An entry without a handle, made by events alone, goes on to be
  // opened.
  if (auto it = pads.find(id); it != pads.end() && it->second.handle) return;
  SDL_GameController* gc = SDL_GameControllerOpen(device_index);
  if (!gc) {
    log_warn("game pad {} did not open: {}", device_index, SDL_GetError());
    return;
  }
  id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  remove_joystick(id);  // it was read as a plain joystick until a mapping made it a pad
  // An entry that events created earlier is kept and only gains its handle.
  PadState& p = pads[id];
  p.handle = gc;
  // The pad's own motion sensors stand in for a phone's.
  for (SDL_SensorType type : {SDL_SENSOR_ACCEL, SDL_SENSOR_GYRO})
    if (SDL_GameControllerHasSensor(gc, type)) SDL_GameControllerSetSensorEnabled(gc, type, SDL_TRUE);
  const char* name = SDL_GameControllerName(gc);
  log_info("game pad connected: {}", name ? name : "unnamed");
}

void Input::State::open_joystick(int device_index) {
  if (SDL_IsGameController(device_index)) {
    // Also reached when a mapping added after start-up turned a joystick into a pad.
    open_pad(device_index);
    return;
  }
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // As with pads, one open per device, to match the single close in remove_joystick.
  if (auto it = joysticks.find(id); it != joysticks.end() && it->second.handle) return;
  SDL_Joystick* j = SDL_JoystickOpen(device_index);
  if (!j) {
    log_warn("joystick {} did not open: {}", device_index, SDL_GetError());
    return;
  }
  id = SDL_JoystickInstanceID(j);
  JoystickState& js = joysticks[id];
  js.handle = j;
  // SDL reports a failed count as a negative number; without the max, the cast to size_t would ask
  // for an enormous vector.
  js.axes.assign(static_cast<size_t>(std::max(0, SDL_JoystickNumAxes(j))), 0.0f);
  js.buttons.assign(static_cast<size_t>(std::max(0, SDL_JoystickNumButtons(j))), {});
  const char* name = SDL_JoystickName(j);
  log_info("joystick connected: {} ({} axes, {} buttons)", name ? name : "unnamed", js.axes.size(), js.buttons.size());
}

void Input::State::remove_pad(SDL_JoystickID id) {
  auto it = pads.find(id);
  if (it == pads.end()) return;
  if (it->second.handle) SDL_GameControllerClose(it->second.handle);
  pads.erase(it);
  // Setting these back to -1 lets the next pad that sends a sensor report take over in pad_sensor.
  if (accel_pad == id) accel_pad = -1;
  if (gyro_pad == id) gyro_pad = -1;
  // The callback runs last, when the entry is gone and no id refers to it any more, so whatever it
  // reads is already up to date.
  if (active_pad == id) {
    active_pad = -1;
    if (on_active_pad_removed) on_active_pad_removed();
  }
}

void Input::State::remove_joystick(SDL_JoystickID id) {
  auto it = joysticks.find(id);
  if (it == joysticks.end()) return;
  if (it->second.handle) SDL_JoystickClose(it->second.handle);
  joysticks.erase(it);
}

// Handles live in the maps, so they are closed before the maps are cleared. The removal callback
// is not called here.
void Input::State::close_all() {
  for (auto& [id, p] : pads)
    if (p.handle) SDL_GameControllerClose(p.handle);
  for (auto& [id, j] : joysticks)
    if (j.handle) SDL_JoystickClose(j.handle);
  for (auto& [id, sensor] : sensors)
    if (sensor.handle) SDL_SensorClose(sensor.handle);
  pads.clear();
  joysticks.clear();
  sensors.clear();
  active_pad = accel_pad = gyro_pad = accel_sensor = -1;
}

// SDL 2 announces no sensors coming or going (phones keep theirs), so they are looked for once.
void Input::State::open_sensors() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    SDL_SensorID id = SDL_SensorGetDeviceInstanceID(i);
    if (auto it = sensors.find(id); it != sensors.end() && it->second.handle) continue;
    SDL_Sensor* sensor = SDL_SensorOpen(i);
    if (!sensor) {
      log_warn("accelerometer {} did not open: {}", i, SDL_GetError());
      continue;
    }
    id = SDL_SensorGetInstanceID(sensor);
    SensorState& st = sensors[id];
    st.handle = sensor;
    st.type = SDL_SENSOR_ACCEL;
    const char* name = SDL_SensorGetName(sensor);
    log_info("accelerometer opened: {}", name ? name : "unnamed");
    return;  // one is all tilt needs
  }
}

// Unlike pads, sensors must be registered beforehand: reports from an unknown id are dropped. The
// first accelerometer to report becomes the one that is read.
void Input::State::device_sensor(const SDL_SensorEvent& e) {
  auto it = sensors.find(e.which);
  if (it == sensors.end() || it->second.type != SDL_SENSOR_ACCEL) return;
  it->second.gravity = gravity_from_device_accel(e.data);
  if (accel_sensor < 0) accel_sensor = e.which;
}

// The pointer leads into a map entry, so it must not be kept past the removal of that device. A
// device sensor that is open but has not reported yet does not block the pad's reading.
const Vec3* Input::State::accelerometer_gravity() const {
  if (auto it = sensors.find(accel_sensor); it != sensors.end() && it->second.gravity) return &*it->second.gravity;
  if (auto it = pads.find(accel_pad); it != pads.end() && it->second.gravity) return &*it->second.gravity;
  return nullptr;
}

void Input::State::pad_axis(SDL_JoystickID id, int axis, int16_t value) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  // Creates the entry if the pad was never opened, which is how pads known only from events come
  // to exist.
  PadState& p = pads[id];
  float v = normalized(value);
  p.axes[static_cast<size_t>(axis)] = v;
  threshold(p.axis_plus[static_cast<size_t>(axis)], v);
  // Both directions get every report, so a jump from 0.8 to -0.8 releases the plus side and
  // presses the minus side in the same call.
  threshold(p.axis_minus[static_cast<size_t>(axis)], -v);
  // Resting sticks drift a little; only a clear push makes this the pad in use.
  if (std::fabs(v) > 0.5f) active_pad = id;
}

void Input::State::pad_button(SDL_JoystickID id, int button, bool down) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  pads[id].buttons[static_cast<size_t>(button)].set(down);
  if (down) active_pad = id;
}

void Input::State::pad_sensor(const SDL_ControllerSensorEvent& e) {
  PadState& p = pads[e.which];
  if (e.sensor == SDL_SENSOR_ACCEL) {
    p.gravity = gravity_from_pad_accel(e.data);
    if (accel_pad < 0) accel_pad = e.which;
  } else if (e.sensor == SDL_SENSOR_GYRO) {
    if (gyro_pad < 0) gyro_pad = e.which;
    // A single integrator serves all pads, so only the chosen pad may advance it; a second pad's
    // rates would be added to the same attitude.
    if (gyro_pad != e.which) return;
    // Falls back to the millisecond event time when the sensor gives no stamp of its own. The cast
    // comes before the multiplication because a 32-bit product would wrap after about 4295
    // seconds.
    uint64_t stamp = e.timestamp_us ? e.timestamp_us : static_cast<uint64_t>(e.timestamp) * 1000;
    // A rate needs an interval, so a pad's first report only leaves its stamp. Stamps of 1000000
    // and 1004000 give a step of 0.004 seconds; a stamp that is not later than the last gives no
    // step.
    if (p.gyro_stamp_us != 0 && stamp > p.gyro_stamp_us) {
      float dt = static_cast<float>(stamp - p.gyro_stamp_us) * 1e-6f;
      gyro.step(rate_from_pad_gyro(e.data), p.gravity.value_or(Vec3::zero()), dt);
    } else if (!gyro.started()) {
      gyro.reset();
    }
    p.gyro_stamp_us = stamp;
  }
}

void Input::State::joystick_axis(SDL_JoystickID id, int axis, int16_t value) {
  if (pads.count(id) || axis < 0 || axis > 255) return;  // pads report as joysticks too
  JoystickState& j = joysticks[id];
  // Grows the list for joysticks whose axis count was never asked for; the limit of 255 above
  // bounds that growth.
  if (j.axes.size() <= static_cast<size_t>(axis)) j.axes.resize(static_cast<size_t>(axis) + 1, 0.0f);
  j.axes[static_cast<size_t>(axis)] = normalized(value);
}

void Input::State::joystick_button(SDL_JoystickID id, int button, bool down) {
  if (pads.count(id) || button < 0 || button > 255) return;
  JoystickState& j = joysticks[id];
  if (j.buttons.size() <= static_cast<size_t>(button)) j.buttons.resize(static_cast<size_t>(button) + 1);
  j.buttons[static_cast<size_t>(button)].set(down);
}

// Takes the value farthest from zero among all matching devices. Sign and half apply before the
// dead zone: with sign -1, half set and a dead zone of 0.2, a raw -0.6 becomes 0.6 and then 0.5,
// while a raw 0.6 becomes 0. Other binding kinds give 0.
float Input::State::analog(const Binding& b, float dead_zone) const {
  float best = 0.0f;
  auto consider = [&](float raw) {
    float v = raw * b.sign;
    if (b.half) v = std::max(0.0f, v);
    v = apply_dead_zone(v, dead_zone);
    if (std::fabs(v) > std::fabs(best)) best = v;
  };
  if (b.kind == BindingKind::PadAxis && b.code >= 0 && b.code < SDL_CONTROLLER_AXIS_MAX) {
    for (const auto& [id, p] : pads) consider(p.axes[static_cast<size_t>(b.code)]);
  } else if (b.kind == BindingKind::JoyAxis) {
    // A negative code turns into a huge size_t and fails the size check, so it needs no test of
    // its own.
    for (const auto& [id, j] : joysticks)
      if (static_cast<size_t>(b.code) < j.axes.size()) consider(j.axes[static_cast<size_t>(b.code)]);
  }
  return best;
}

// Returns a copy holding this frame's edges; a name no device knows reads as not held.
ButtonState Input::State::digital(const Binding& b) const {
  ButtonState out;
  switch (b.kind) {
    case BindingKind::Key:
      if (auto it = keys.find(b.code); it != keys.end()) out = it->second;
      break;
    case BindingKind::MouseButton:
      if (b.code >= 0 && static_cast<size_t>(b.code) < mouse_buttons.size()) out = mouse_buttons[static_cast<size_t>(b.code)];
      break;
    case BindingKind::PadButton:
      if (b.code >= 0 && b.code < SDL_CONTROLLER_BUTTON_MAX)
        for (const auto& [id, p] : pads) merge(out, p.buttons[static_cast<size_t>(b.code)]);
      break;
    case BindingKind::PadAxis:
      // Reads the states kept by pad_axis rather than the raw axis, since edges and the gap
      // between press and release thresholds depend on earlier reports.
      if (b.code >= 0 && b.code < SDL_CONTROLLER_AXIS_MAX)
        for (const auto& [id, p] : pads) merge(out, (b.sign < 0 ? p.axis_minus : p.axis_plus)[static_cast<size_t>(b.code)]);
      break;
    case BindingKind::JoyButton:
      for (const auto& [id, j] : joysticks)
        if (static_cast<size_t>(b.code) < j.buttons.size()) merge(out, j.buttons[static_cast<size_t>(b.code)]);
      break;
    case BindingKind::JoyAxis:
    case BindingKind::MouseAxis:
      break;
  }
  return out;
}

// Each component is scaled by its own half side: in an 800 by 600 window, a pointer at (600, 300)
// gives (0.5, 0).
Vec2 Input::State::mouse_offset() const {
  if (width <= 0 || height <= 0) return Vec2::zero();
  Vec2 half{width * 0.5f, height * 0.5f};
  Vec2 o = mouse_position - half;
  return {std::clamp(o.x / half.x, -1.0f, 1.0f), std::clamp(o.y / half.y, -1.0f, 1.0f)};
}

Vec2 Input::State::mouse_stick(const MouseStick& m) const {
  if (width <= 0 || height <= 0) return Vec2::zero();
  // Based on the shorter side for both directions, so the stick's area is a circle in pixels
  // whatever the window's shape.
  const float radius = m.radius * 0.5f * static_cast<float>(std::min(width, height));
  const Vec2 v = (mouse_position - Vec2{width * 0.5f, height * 0.5f}) * (1.0f / radius);
  const float length = v.magnitude();
  // Also catches a pointer exactly at the centre when the dead zone is 0, which would otherwise
  // divide by a zero length below.
  if (length <= m.dead_zone) return Vec2::zero();
  // Radial: the dead zone is a disc, the travel past it reaches 1 at the radius, in any direction.
  const float deflection = (std::min(length, 1.0f) - m.dead_zone) / (1.0f - m.dead_zone);
  // Dividing by length leaves only the direction. With a dead zone of 0.2, v = (0.6, 0) has a
  // deflection of 0.5 and comes out as (0.5, 0).
  return v * (deflection / length);
}

}  // namespace eng
