#include "engine/input/motion.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kStandardGravity = 9.80665f;  // SDL_STANDARD_GRAVITY

Vec2 clamp_offset(Vec2 o) { return {std::clamp(o.x, -1.0f, 1.0f), std::clamp(o.y, -1.0f, 1.0f)}; }

}  // namespace

Vec3 gravity_from_pad_accel(const float d[3]) {
  // Phone axes from pad axes: x = x, y (up the screen) = away from the player = -z, z = y.
  return Vec3{-d[0], d[2], -d[1]} / kStandardGravity;
}

Vec3 rate_from_pad_gyro(const float d[3]) { return {d[0], -d[2], d[1]}; }

Vec3 gravity_from_device_accel(const float d[3]) { return Vec3{-d[0], -d[1], -d[2]} / kStandardGravity; }

Quat axis_rotation(Vec3 axis, float radians) {
  float s = std::sin(radians * 0.5f);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f)};
}

Vec3 gravity_of(Quat attitude) { return Quat::inverse(attitude) * Vec3{0, 0, -1}; }

Quat TiltEmulation::attitude(Vec2 offset) const {
  Vec2 o = clamp_offset(offset);
  // Angle between upright (0) and flat (90), then a roll about the horizontal north axis.
  float from_upright = (rest_deg + o.y * max_pitch_deg) * kDeg2Rad;
  float roll = o.x * max_roll_deg * kDeg2Rad;
  return axis_rotation({0, 1, 0}, roll) * axis_rotation({1, 0, 0}, kPi / 2 - from_upright);
}

Quat LookEmulation::attitude(Vec2 offset) const {
  Vec2 o = clamp_offset(offset);
  // Upright is a quarter turn up from flat; turning right is clockwise seen from above.
  float yaw_right = o.x * max_yaw_deg * kDeg2Rad;
  float up = o.y * max_pitch_deg * kDeg2Rad;
  return axis_rotation({0, 0, 1}, -yaw_right) * axis_rotation({1, 0, 0}, kPi / 2 + up);
}

void GyroIntegrator::step(Vec3 rate, Vec3 gravity, float dt) {
  if (!(dt > 0.0f) || dt > 0.25f) return;  // a stall tells nothing about the motion
  started_ = true;
  float g = gravity.magnitude();
  if (g > 0.8f && g < 1.2f) {
    // Turn the estimate of down towards the measured one (a small proportional correction).
    Vec3 predicted = gravity_of(q_);
    rate += Vec3::cross(gravity / g, predicted) * 0.5f;
  }
  float w = rate.magnitude();
  if (w <= 0.0f) return;
  q_ = (q_ * axis_rotation(rate / w, w * dt)).normalized();
}

}  // namespace eng
