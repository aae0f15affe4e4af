#pragma once
// An axis-aligned rectangle: x, y is the lower left corner (y up), like every interface space.
#include <algorithm>

#include "engine/math/vec.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect from_min_max(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr float x_max() const { return x + width; }
  constexpr float y_max() const { return y + height; }
  // Edges included, so a point on the border of two touching widgets hits the later one.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Point of the rectangle at normalised coordinates (0, 0 lower left; 1, 1 upper right).
  constexpr Vec2 point_at(Vec2 n) const { return {x + width * n.x, y + height * n.y}; }
  // The overlap of two rectangles; zero-sized when they do not overlap.
  static Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x_max(), b.x_max()), y1 = std::min(a.y_max(), b.y_max());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
