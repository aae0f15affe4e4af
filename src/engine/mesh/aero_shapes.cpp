#include "engine/mesh/aero_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/mesh/loft.h"

namespace eng {
namespace {

// A closed aerofoil section in (chord fraction from the leading edge, height / chord):
// the four-digit family's thickness with a closed trailing edge, and its camber line.
std::vector<Vec2> aerofoil(float thickness, float camber, int segments) {
  segments = std::max(segments, 2);
  const float p = 0.4f;  // position of the highest camber
  auto half_thickness = [&](float u) {
    return 5.0f * thickness *
           (0.2969f * std::sqrt(u) - 0.1260f * u - 0.3516f * u * u + 0.2843f * u * u * u - 0.1036f * u * u * u * u);
  };
  auto camber_line = [&](float u) {
    return u < p ? camber / (p * p) * (2 * p * u - u * u)
                 : camber / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * u - u * u);
  };
  // Cosine spacing: more points near the rounded leading edge.
  std::vector<float> u(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i)
    u[static_cast<size_t>(i)] = 0.5f * (1.0f - std::cos(kPi * static_cast<float>(i) / static_cast<float>(segments)));
  std::vector<Vec2> loop;
  loop.push_back({1.0f, camber_line(1.0f)});  // trailing edge
  for (int i = segments - 1; i >= 1; --i) {
    float x = u[static_cast<size_t>(i)];
    loop.push_back({x, camber_line(x) + half_thickness(x)});
  }
  loop.push_back({0.0f, 0.0f});  // leading edge
  for (int i = 1; i <= segments - 1; ++i) {
    float x = u[static_cast<size_t>(i)];
    loop.push_back({x, camber_line(x) - half_thickness(x)});
  }
  return loop;
}

}  // namespace

MeshData make_wing(const WingParams& w, Color color) {
  const std::vector<Vec2> section = aerofoil(w.thickness, w.camber, w.chord_segments);
  const int spans = std::max(w.span_segments, 1);
  const float tan_sweep = std::tan(w.sweep * kDeg2Rad), tan_dihedral = std::tan(w.dihedral * kDeg2Rad);
  std::vector<std::vector<Vec3>> loops;
  for (int k = 0; k <= spans; ++k) {
    float s = static_cast<float>(k) / static_cast<float>(spans);
    float x = s * w.span;
    float chord = w.root_chord + (w.tip_chord - w.root_chord) * s;
    float le_z = -x * tan_sweep;
    float base_y = x * tan_dihedral;
    float pitch = (w.incidence - w.twist * s) * kDeg2Rad;  // nose-up angle of this section
    float cp = std::cos(pitch), sp = std::sin(pitch);
    std::vector<Vec3> loop;
    for (const Vec2& q : section) {
      // Turn about the quarter chord, so twist keeps the section's lift centre in place.
      float dz = 0.25f * chord - q.x * chord;  // forward of the quarter chord
      float y = q.y * chord;
      float ry = y * cp + dz * sp;
      float rz = dz * cp - y * sp;
      loop.push_back({x, base_y + ry, le_z + rz - 0.25f * chord});
    }
    loops.push_back(std::move(loop));
  }
  MeshData panel = loft(loops, {.color = color});
  if (!w.mirror) return panel;
  MeshData both = panel;
  both.append(panel, Mat4::scaling({-1, 1, 1}));
  return both;
}

MeshData make_lathe(const std::vector<LatheStation>& stations, int segments, Vec2 ellipse, Color color) {
  segments = std::max(segments, 3);
  std::vector<std::vector<Vec3>> loops;
  // Start half a segment round, so a four-sided body is a box and not a diamond, and
  // low-poly bodies sit on a flat facet.
  const float offset = kPi / static_cast<float>(segments) - 0.5f * kPi;
  for (const LatheStation& s : stations) {
    std::vector<Vec3> loop;
    for (int j = 0; j < segments; ++j) {
      float a = offset + 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      float r = std::max(s.radius, 0.0f);
      loop.push_back({r * ellipse.x * std::cos(a), s.y + r * ellipse.y * std::sin(a), s.z});
    }
    loops.push_back(std::move(loop));
  }
  return loft(loops, {.color = color});
}

MeshData make_extrusion(const std::vector<Vec2>& outline, float depth, Color color) {
  if (outline.size() < 3) return {};
  std::vector<Vec3> back, front;
  for (const Vec2& p : outline) {
    back.push_back({p.x, p.y, -depth * 0.5f});
    front.push_back({p.x, p.y, depth * 0.5f});
  }
  return loft({back, front}, {.color = color});
}

}  // namespace eng
