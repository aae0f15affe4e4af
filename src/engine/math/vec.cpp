/*
 * Implements the longer Vec3 operations and the scalar spring behind smooth_damp, which the vector
 * form runs once per axis. project_on_plane removes what project returns, and slerp turns the
 * start direction with Quat::angle_axis. Near-zero lengths are caught before a division and give
 * zero, the target or a plain lerp instead.
 */
#include "engine/math/vec.h"

#include "engine/math/quat.h"

namespace eng {

float mathf::smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                         float max_speed) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * delta_time;
  // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_to = target;
  float max_change = max_speed * smooth_time;
  // Limiting the distance limits the speed. target is then pulled closer, so original_to keeps the
  // real goal for the overshoot test.
  change = clamp(change, -max_change, max_change);
  target = current - change;
  float temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // The comparisons agree once output has passed the goal. From 0 towards 10, an output of 10.2
  // makes both true and is set back to 10.
  if ((original_to - current > 0.0f) == (output > original_to)) {
    output = original_to;
    velocity = (output - original_to) / delta_time;
  }
  return output;
}

float Vec3::angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(from.sqr_magnitude() * to.sqr_magnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float d = mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

float Vec3::signed_angle(Vec3 from, Vec3 to, Vec3 axis) {
  float a = angle(from, to);
  // signed_angle(up, forward, right) is 90; swapping the first two gives -90.
  return dot(axis, cross(from, to)) < 0.0f ? -a : a;
}

Vec3 Vec3::clamp_magnitude(Vec3 v, float max_length) {
  float sq = v.sqr_magnitude();
  if (sq > max_length * max_length) return v * (max_length / std::sqrt(sq));
  return v;
}

Vec3 Vec3::move_towards(Vec3 current, Vec3 target, float max_delta) {
  Vec3 d = target - current;
  float sq = d.sqr_magnitude();
  // Equal points return before the division by zero length. A negative max_delta skips the arrival
  // test and moves away from the target.
  if (sq == 0.0f || (max_delta >= 0.0f && sq <= max_delta * max_delta)) return target;
  return current + d * (max_delta / std::sqrt(sq));
}

Vec3 Vec3::project(Vec3 v, Vec3 on_normal) {
  float sq = on_normal.sqr_magnitude();
  if (sq < kEpsilon) return zero();
  return on_normal * (dot(v, on_normal) / sq);
}

Vec3 Vec3::project_on_plane(Vec3 v, Vec3 plane_normal) { return v - project(v, plane_normal); }

Vec3 Vec3::slerp(Vec3 a, Vec3 b, float t) { return slerp_unclamped(a, b, mathf::clamp01(t)); }

Vec3 Vec3::slerp_unclamped(Vec3 a, Vec3 b, float t) {
  float la = a.magnitude(), lb = b.magnitude();
  // So short a vector has no usable direction to rotate.
  if (la < 1e-6f || lb < 1e-6f) return lerp_unclamped(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  float d = mathf::clamp(dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d);
  float length = la + (lb - la) * t;
  if (theta < 1e-5f) return lerp_unclamped(na, nb, t).normalized() * length;
  Vec3 axis;
  if (kPi - theta < 1e-4f) {
    // Opposite directions: turn about any axis perpendicular to a.
    axis = cross(na, std::fabs(na.x) < 0.9f ? right() : up()).normalized();
  } else {
    axis = cross(na, nb).normalized();
  }
  return (Quat::angle_axis(theta * t * kRad2Deg, axis) * na) * length;
}

Vec3 Vec3::smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float delta_time) {
  return {mathf::smooth_damp(current.x, target.x, velocity.x, smooth_time, delta_time),
          mathf::smooth_damp(current.y, target.y, velocity.y, smooth_time, delta_time),
          mathf::smooth_damp(current.z, target.z, velocity.z, smooth_time, delta_time)};
}

}  // namespace eng
