#include "engine/render/frustum.h"

namespace eng {
namespace {

Plane make_plane(float a, float b, float c, float d) {
  float len = std::sqrt(a * a + b * b + c * c);
  if (len < 1e-20f) return {Vec3::up(), 1e30f};  // a degenerate plane keeps everything
  return {Vec3{a, b, c} / len, d / len};
}

}  // namespace

Frustum Frustum::from_matrix(const Mat4& m) {
  // Each plane is the fourth row of the clip matrix plus or minus one of the others.
  auto row = [&](int r, int c) { return m.at(r, c); };
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    int axis = i / 2;
    float s = (i % 2 == 0) ? 1.0f : -1.0f;
    f.planes[i] = make_plane(row(3, 0) + s * row(axis, 0), row(3, 1) + s * row(axis, 1), row(3, 2) + s * row(axis, 2),
                             row(3, 3) + s * row(axis, 3));
  }
  return f;
}

bool Frustum::intersects(const Bounds& b) const {
  for (const Plane& p : planes) {
    // The corner furthest along the plane's normal.
    Vec3 v{p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y,
           p.normal.z >= 0 ? b.max.z : b.min.z};
    if (p.distance(v) < 0) return false;
  }
  return true;
}

bool Frustum::intersects_sphere(Vec3 center, float radius) const {
  for (const Plane& p : planes)
    if (p.distance(center) < -radius) return false;
  return true;
}

}  // namespace eng
