/*
 * Builds vertex and index lists for images from a rectangle and its uv rectangle. Straight fills
 * and nine-slice cells all end in quad, while partial radial fills become a fan around the centre.
 * The generators append and don't clear, so each one offsets its indices by the vertex count it
 * found on entry; emptying the mesh is up to the caller.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Carries a point's relative place in rect over to uv. A side of zero length maps to the lower uv
// edge instead of dividing by zero.
Vec2 uv_at(Rect rect, Rect uv, Vec2 p) {
  float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Corners run lower left, upper left, upper right, lower right, and both triangles (0 1 2 and 0 2
// 3) turn clockwise with y up.
void quad(LocalMesh& out, Rect r, Rect uv) {
  auto base = static_cast<uint32_t>(out.vertices.size());
  out.vertices.push_back({{r.x, r.y}, {uv.x, uv.y}});
  out.vertices.push_back({{r.x, r.y_max()}, {uv.x, uv.y_max()}});
  out.vertices.push_back({{r.x_max(), r.y_max()}, {uv.x_max(), uv.y_max()}});
  out.vertices.push_back({{r.x_max(), r.y}, {uv.x_max(), uv.y}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
}

// Where a ray from the centre at angle deg leaves the rectangle.
Vec2 edge_point(Rect r, float deg) {
  float a = deg * kDeg2Rad;
  float dx = std::cos(a), dy = std::sin(a);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // tx and ty are the ray lengths to the vertical and horizontal sides, and the shorter one is hit
  // first. In a 200 x 100 rectangle at 0 degrees tx is 100 and ty is 1e30, so the ray ends in the
  // middle of the right side.
  float tx = std::fabs(dx) > 1e-7f ? hx / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-7f ? hy / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  Vec2 c = r.center();
  return {c.x + dx * t, c.y + dy * t};
}

void radial(LocalMesh& out, Rect r, Rect uv, int origin, bool clockwise, float amount) {
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 360.0f;
  float dir = clockwise ? -1.0f : 1.0f;  // y up: clockwise turns to smaller angles
  // The corners inside the sweep, in the order it meets them.
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // Corner angles follow the proportions: 45 degrees for the upper right of a square, about 26.6
  // when the width is twice the height.
  float corner_deg[4] = {std::atan2(hy, hx) * kRad2Deg, std::atan2(hy, -hx) * kRad2Deg,
                         std::atan2(-hy, -hx) * kRad2Deg, std::atan2(-hy, hx) * kRad2Deg};
  std::vector<float> stops = {0.0f};
  for (float cd : corner_deg) {
    // Distance from the start along the turning direction, in 0..360; adding 720 keeps fmod's
    // argument positive. From the top (90) clockwise, the corner at 45 gives 765, so 45, and the
    // corner at 135 gives 675, so 315. A quarter fill sweeps 90 and keeps only the first.
    float s = std::fmod((cd - start) * dir + 720.0f, 360.0f);
    // A corner that coincides with either end of the sweep would only add an empty triangle.
    if (s > 1e-4f && s < sweep - 1e-4f) stops.push_back(s);
  }
  std::sort(stops.begin(), stops.end());
  // Can follow the sort, since the stops kept above are all smaller than sweep.
  stops.push_back(sweep);

  Vec2 c = r.center();
  auto base = static_cast<uint32_t>(out.vertices.size());
  out.vertices.push_back({c, uv_at(r, uv, c)});
  for (float s : stops) {
    Vec2 p = edge_point(r, start + dir * s);
    out.vertices.push_back({p, uv_at(r, uv, p)});
  }
  // Each triangle joins the centre (base) to two neighbouring edge points. The quarter fill of a
  // square from the top has stops 0, 45 and 90, which makes two triangles.
  for (uint32_t i = 1; i + 1 < out.vertices.size() - base; ++i) {
    out.indices.push_back(base);
    out.indices.push_back(base + i);
    out.indices.push_back(base + i + 1);
  }
}

}  // namespace

float LocalMesh::area() const {
  float a = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position, s = vertices[indices[i + 2]].position;
    // Half the absolute cross product, so winding doesn't matter; overlapping triangles count
    // twice.
    a += std::fabs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

void simple_geometry(Rect rect, Rect uv, LocalMesh& out) { quad(out, rect, uv); }

void fill_geometry(Rect rect, Rect uv, FillMethod method, int origin, bool clockwise, float amount, LocalMesh& out) {
  // Written as a negation so that NaN is rejected too.
  if (!(amount > 0.0f)) return;
  amount = std::min(amount, 1.0f);
  if (method == FillMethod::Horizontal) {
    // Rectangle and uv are cut by the same fraction, which uncovers the picture instead of
    // squeezing it. With x = 0, width 200, amount 0.25 and origin 1, the quad spans 150 to 200.
    float w = rect.width * amount;
    Rect r = origin == 1 ? Rect{rect.x_max() - w, rect.y, w, rect.height} : Rect{rect.x, rect.y, w, rect.height};
    float uw = uv.width * amount;
    Rect u = origin == 1 ? Rect{uv.x_max() - uw, uv.y, uw, uv.height} : Rect{uv.x, uv.y, uw, uv.height};
    quad(out, r, u);
  } else if (method == FillMethod::Vertical) {
    float h = rect.height * amount;
    Rect r = origin == 1 ? Rect{rect.x, rect.y_max() - h, rect.width, h} : Rect{rect.x, rect.y, rect.width, h};
    float uh = uv.height * amount;
    Rect u = origin == 1 ? Rect{uv.x, uv.y_max() - uh, uv.width, uh} : Rect{uv.x, uv.y, uv.width, uh};
    quad(out, r, u);
  } else if (amount >= 1.0f) {
    quad(out, rect, uv);
  } else {
    radial(out, rect, uv, origin, clockwise, amount);
  }
}

void sliced_geometry(Rect rect, Rect uv, Vec4 border, Vec4 border_uv, bool fill_center, LocalMesh& out) {
  // Corners that do not fit shrink together, keeping their proportions.
  float sx = border.x + border.z > rect.width && border.x + border.z > 0 ? rect.width / (border.x + border.z) : 1.0f;
  // Borders of 30 and 30 in a height of 40 get the factor 40 / 60, so each becomes 20 and they
  // meet without overlapping.
  float sy = border.y + border.w > rect.height && border.y + border.w > 0 ? rect.height / (border.y + border.w) : 1.0f;
  float xs[4] = {rect.x, rect.x + border.x * sx, rect.x_max() - border.z * sx, rect.x_max()};
  float ys[4] = {rect.y, rect.y + border.y * sy, rect.y_max() - border.w * sy, rect.y_max()};
  // The uv cuts ignore sx and sy: a shrunken corner still shows its whole part of the sprite.
  float us[4] = {uv.x, uv.x + border_uv.x * uv.width, uv.x_max() - border_uv.z * uv.width, uv.x_max()};
  float vs[4] = {uv.y, uv.y + border_uv.y * uv.height, uv.y_max() - border_uv.w * uv.height, uv.y_max()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fill_center) continue;
      Rect r = Rect::from_min_max({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
      // A border of zero leaves empty cells; without borders only the middle one is drawn.
      if (r.width <= 0 || r.height <= 0) continue;
      quad(out, r, Rect::from_min_max({us[i], vs[j]}, {us[i + 1], vs[j + 1]}));
    }
}

}  // namespace eng
