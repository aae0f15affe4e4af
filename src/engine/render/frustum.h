#pragma once
// View-volume tests for culling. Headless.
#include "engine/math/mat4.h"
#include "engine/mesh/mesh_data.h"

namespace eng {

struct Plane {
  Vec3 normal;     // unit, pointing into the kept half-space
  float d = 0;
  float distance(Vec3 p) const { return Vec3::dot(normal, p) + d; }
};

struct Frustum {
  Plane planes[6];  // left, right, bottom, top, near, far

  // From a clip matrix (projection x view) in the OpenGL clip convention.
  static Frustum from_matrix(const Mat4& view_projection);
  // Conservative: true when the box may be inside (it is never false for a visible box).
  bool intersects(const Bounds& box) const;
  bool intersects_sphere(Vec3 center, float radius) const;
};

}  // namespace eng
