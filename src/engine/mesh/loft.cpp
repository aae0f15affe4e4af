#include "engine/mesh/loft.h"

#include <cmath>

namespace eng {
namespace {

bool degenerate_loop(const std::vector<Vec3>& loop) {
  for (const Vec3& p : loop)
    if ((p - loop[0]).sqr_magnitude() > 1e-12f) return false;
  return true;
}

// Newell's method: a robust normal for a possibly non-planar, non-convex polygon.
Vec3 polygon_normal(const std::vector<Vec3>& poly) {
  Vec3 n;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec3& a = poly[i];
    const Vec3& b = poly[(i + 1) % poly.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n.normalized();
}

float cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge: a reflex corner touching an ear's diagonal must block it.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float sign) {
  if (p == a || p == b || p == c) return false;
  return cross2(a, b, p) * sign >= 0 && cross2(b, c, p) * sign >= 0 && cross2(c, a, p) * sign >= 0;
}

}  // namespace

std::vector<uint32_t> triangulate_polygon(const std::vector<Vec3>& polygon) {
  std::vector<uint32_t> out;
  const size_t n = polygon.size();
  if (n < 3) return out;
  Vec3 normal = polygon_normal(polygon);
  if (normal == Vec3::zero()) normal = Vec3::up();
  Vec3 helper = std::fabs(normal.y) < 0.9f ? Vec3::up() : Vec3::right();
  Vec3 u = Vec3::cross(helper, normal).normalized();
  Vec3 v = Vec3::cross(normal, u);
  std::vector<Vec2> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = {Vec3::dot(polygon[i], u), Vec3::dot(polygon[i], v)};
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  const float sign = area >= 0 ? 1.0f : -1.0f;

  std::vector<uint32_t> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      if (cross2(p[ia], p[ib], p[ic]) * sign <= 0) continue;  // reflex or flat corner
      bool blocked = false;
      for (uint32_t j : ring) {
        if (j == ia || j == ib || j == ic) continue;
        if (inside_triangle(p[j], p[ia], p[ib], p[ic], sign)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting or collinear leftovers: fan what is left
  }
  for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
  return out;
}

float signed_volume(const MeshData& mesh) {
  double v = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
         c = mesh.positions[mesh.indices[t + 2]];
    v += static_cast<double>(Vec3::dot(a, Vec3::cross(b, c)));
  }
  return static_cast<float>(v / 6.0);
}

MeshData loft(const std::vector<std::vector<Vec3>>& loops, const LoftOptions& options) {
  MeshData sides;
  if (loops.size() < 2) return sides;
  const size_t n = loops[0].size();
  if (n < 3) return sides;
  for (const auto& l : loops)
    if (l.size() != n) return sides;

  // Vertex indices of each loop: n of them, or one for a collapsed loop.
  std::vector<std::vector<uint32_t>> ids(loops.size());
  for (size_t k = 0; k < loops.size(); ++k) {
    if (degenerate_loop(loops[k])) {
      ids[k].assign(n, static_cast<uint32_t>(sides.positions.size()));
      sides.positions.push_back(loops[k][0]);
    } else {
      for (size_t j = 0; j < n; ++j) {
        ids[k].push_back(static_cast<uint32_t>(sides.positions.size()));
        sides.positions.push_back(loops[k][j]);
      }
    }
  }
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    if (a == b || b == c || a == c) return;
    sides.indices.insert(sides.indices.end(), {a, b, c});
  };
  for (size_t k = 0; k + 1 < loops.size(); ++k) {
    for (size_t j = 0; j < n; ++j) {
      size_t j1 = (j + 1) % n;
      uint32_t a = ids[k][j], d = ids[k][j1], c = ids[k + 1][j1], b = ids[k + 1][j];
      tri(a, d, c);
      tri(a, c, b);
    }
  }
  sides.recalculate_normals();

  // Caps: the side faces run the first loop's edges j -> j+1, so its cap runs them backwards;
  // the last loop's edges run j+1 -> j, so its cap follows the loop. The skin stays consistently
  // wound, and one volume check below turns all of it outward.
  MeshData out = sides;
  auto add_cap = [&](const std::vector<Vec3>& loop, bool reverse) {
    if (degenerate_loop(loop)) return;
    std::vector<uint32_t> t = triangulate_polygon(loop);
    MeshData cap;
    cap.positions = loop;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      if (reverse) cap.indices.insert(cap.indices.end(), {t[i], t[i + 2], t[i + 1]});
      else cap.indices.insert(cap.indices.end(), {t[i], t[i + 1], t[i + 2]});
    }
    cap = cap.flat_shaded();
    out.append(cap);
  };
  if (options.cap_start) add_cap(loops.front(), true);
  if (options.cap_end) add_cap(loops.back(), false);

  if (signed_volume(out) < 0) {
    for (size_t t = 0; t + 2 < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);
    for (Vec3& nn : out.normals) nn = -nn;
  }
  out.colors.assign(out.positions.size(), options.color);
  return out;
}

}  // namespace eng
