#pragma once
// 4x4 float matrix, column-major (m[col*4 + row]) as OpenGL expects, acting on column vectors.
#include "engine/math/quat.h"

namespace eng {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 rotation(Quat q);
  static Mat4 scaling(Vec3 s);
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  // Left-handed perspective: view space looks along +z; clip z in [-1, 1] (OpenGL).
  static Mat4 perspective(float fov_y_deg, float aspect, float near_plane, float far_plane);
  static Mat4 orthographic(float left, float right, float bottom, float top, float near_plane, float far_plane);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& b) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 transform_point(Vec3 p) const;       // w = 1, no perspective divide
  Vec3 transform_direction(Vec3 d) const;   // w = 0
  Vec3 transform_point_projective(Vec3 p) const;  // with the divide by w
  Mat4 inverse() const;                     // general inverse; identity if singular
  Mat4 transposed() const;
  Vec3 get_translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace eng
