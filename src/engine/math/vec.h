/*
 * Provides value types for positions, directions, homogeneous coordinates and colours, with
 * arithmetic that works component by component. They enforce no invariant: division is unguarded,
 * equality is exact and nothing keeps a vector at unit length. Short operations are inline here;
 * Vec3::slerp_unclamped needs Quat, whose header includes this one, so its body has to live
 * elsewhere.
 */
#pragma once
// 2-, 3- and 4-component float vectors. See mathf.h for the axis and unit conventions.
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // A zero divisor gives infinity or NaN, so check it first where it can occur.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison: 0 equals -0, NaN equals nothing, and computed values may miss by a rounding
  // step.
  constexpr bool operator==(const Vec2&) const = default;
  // Any index other than 0 selects y, so a wrong index is not reported.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when comparing lengths, but the limit must be squared too: compare with
  // 25 for a length of 5.
  constexpr float sqr_magnitude() const { return x * x + y * y; }
  Vec2 normalized() const {
    float m = magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). At 1e-5 or less the result is zero, so rounding
    // noise does not turn into a full-length direction.
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  // From (0, 0) to (10, 20), t = 0.25 gives (2.5, 5), and t = 2 is clamped and gives (10, 20).
  static Vec2 lerp(Vec2 a, Vec2 b, float t) { t = mathf::clamp01(t); return a + (b - a) * t; }
  // Component-wise product; there is no Vec2 * Vec2 operator, so it cannot be mistaken for dot.
  static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 never turns into a Vec3 silently. Its y becomes height rather than z,
  // which matters for ground-plane coordinates.
  constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
  // Quat::look_rotation treats this as the direction an unrotated object faces, so the two must
  // agree.
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // As in Vec2, an index out of range falls through to the last component, here z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr Vec2 xy() const { return {x, y}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqr_magnitude() const { return x * x + y * y + z * z; }
  // Unit vector, or zero when the length is 1e-5 or less.
  Vec3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  // A vector too short to normalize becomes zero, so code that needs a direction has to test for
  // that.
  void normalize() { *this = normalized(); }

  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The plain component formula. In our left-handed frame cross(up, forward) = right.
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    // For up (0, 1, 0) and forward (0, 0, 1) only the first term survives, giving (1, 0, 0);
    // swapping the operands negates it. Parallel inputs give zero, a case to handle before
    // normalizing the result.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  static Vec3 lerp(Vec3 a, Vec3 b, float t) { t = mathf::clamp01(t); return a + (b - a) * t; }
  // Without the clamp, t = 1.5 goes half the distance beyond b and a negative t goes back behind
  // a.
  static constexpr Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // fmin returns the other operand when one is NaN, so a single NaN component does not spread.
  static Vec3 min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vec3 max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  // Unsigned angle in degrees between two directions; 0 when either is (almost) zero.
  static float angle(Vec3 from, Vec3 to);
  // Signed angle about axis, in degrees.
  static float signed_angle(Vec3 from, Vec3 to, Vec3 axis);
  // Shortens without turning: (6, 8, 0) limited to 5 becomes (3, 4, 0), and shorter vectors come
  // back unchanged.
  static Vec3 clamp_magnitude(Vec3 v, float max_length);
  static Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);
  // on_normal need not be unit length, since its squared length is divided out: (2, 3, 0) on (0,
  // 2, 0) gives (0, 3, 0).
  static Vec3 project(Vec3 v, Vec3 on_normal);
  static Vec3 project_on_plane(Vec3 v, Vec3 plane_normal);
  // normal must be unit length or the result is scaled wrongly. (1, -1, 0) against (0, 1, 0) has
  // dot -1 and becomes (1, 1, 0).
  static Vec3 reflect(Vec3 dir, Vec3 normal) { return dir - normal * (2.0f * dot(normal, dir)); }
  // Spherical interpolation of directions; the length is interpolated linearly.
  static Vec3 slerp(Vec3 a, Vec3 b, float t);
  static Vec3 slerp_unclamped(Vec3 a, Vec3 b, float t);
  // velocity is both read and written, so keep one per moving value and pass it back on the next
  // call. No speed limit is applied.
  static Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float delta_time);
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Mat4 passes w = 1 for points, which picks up translation, and w = 0 for directions, which
  // ignores it.
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it; Mat4::transform_point_projective does that division itself.
  constexpr Vec3 xyz() const { return {x, y, z}; }
  constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vec4&) const = default;
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  static constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

// Linear RGBA colour, components 0..1.
struct Color {
  // The default is opaque white, which leaves another colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  // Alpha is scaled as well: white() * 0.5f is half transparent. Follow with with_alpha to set the
  // opacity separately.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Sums are not clamped, so white() + red() has r and a at 2.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static Color lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    // Alpha is blended like the other channels and does not weight them: halfway from clear() to
    // red() is (0.5, 0, 0, 0.5).
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace eng
