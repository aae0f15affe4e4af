#pragma once
// Unit quaternions for rotations. Euler angles are in degrees and compose in z-x-y order:
// euler(x, y, z) rotates first about z, then about x, then about y (all about world axes),
// so euler(x, y, z) == axis(y, up) * axis(x, right) * axis(z, forward).
#include "engine/math/vec.h"

namespace eng {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat euler(float x_deg, float y_deg, float z_deg);
  static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
  static Quat angle_axis(float angle_deg, Vec3 axis);
  // Rotation whose forward (+z) axis points along forward and whose up axis is as close to
  // up as possible. A zero forward gives identity; forward parallel to up keeps the forward
  // direction and picks a perpendicular up.
  static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
  // Shortest rotation taking direction from onto direction to.
  static Quat from_to_rotation(Vec3 from, Vec3 to);
  static Quat slerp(Quat a, Quat b, float t);
  static Quat slerp_unclamped(Quat a, Quat b, float t);
  static Quat lerp(Quat a, Quat b, float t);
  static Quat rotate_towards(Quat from, Quat to, float max_degrees);
  static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float angle(Quat a, Quat b);
  static Quat inverse(Quat q);

  // Euler angles in degrees, each in [0, 360), such that euler(result) == *this.
  Vec3 euler_angles() const;
  void to_angle_axis(float& angle_deg, Vec3& axis) const;
  Quat normalized() const;
  Quat conjugate() const { return {-x, -y, -z, w}; }

  // Composition: (a * b) rotates by b first, then by a.
  constexpr Quat operator*(Quat b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y,
            w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x,
            w * b.w - x * b.x - y * b.y - z * b.z};
  }
  Vec3 operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    Vec3 t = Vec3::cross(q, v) * 2.0f;
    return v + t * w + Vec3::cross(q, t);
  }
  constexpr bool operator==(const Quat&) const = default;
};

}  // namespace eng
