#pragma once
// Scalar helpers shared by the engine and the game.
//
// Conventions of the whole project, stated once:
//   - world units are metres, speeds metres per second, time seconds;
//   - angles in every public interface are degrees (radians only inside formulas);
//   - world space is left-handed with +y up, +z forward and +x right;
//   - the sea surface is the plane y = 0.
#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

namespace mathf {

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverse_lerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
// Sign as game code expects it: 1 for zero and positive values, -1 for negative ones.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}
inline float move_towards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + sign(target - current) * max_delta;
}
// t wrapped into [0, length).
inline float repeat(float t, float length) {
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float ping_pong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float delta_angle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline float move_towards_angle(float current, float target, float max_delta) {
  float d = delta_angle(current, target);
  if (-max_delta < d && d < max_delta) return target;
  return move_towards(current, current + d, max_delta);
}
inline float smooth_step(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Critically damped spring toward target; velocity is carried between calls.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed = std::numeric_limits<float>::infinity());

}  // namespace mathf
}  // namespace eng
