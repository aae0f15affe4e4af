#pragma once
// Geometry of images in their own rectangle space: plain quads, nine-slice panels and the
// filled forms (horizontal, vertical and radial bars). Radial fills are built as triangles
// from the centre to the rectangle's edge, so a ring sprite fills as a clean arc.
#include <cstdint>
#include <vector>

#include "engine/ui/rect.h"

namespace eng {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.

struct LocalVertex {
  Vec2 position;
  Vec2 uv;
};

struct LocalMesh {
  std::vector<LocalVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  void clear() {
    vertices.clear();
    indices.clear();
  }
  // Covered area, for checks.
  float area() const;
};

void simple_geometry(Rect rect, Rect uv, LocalMesh& out);
// amount is clamped to 0..1; nothing is emitted at 0.
void fill_geometry(Rect rect, Rect uv, FillMethod method, int origin, bool clockwise, float amount, LocalMesh& out);
// border: left, bottom, right, top in rect units; border_uv the same edges as fractions of
// the uv rectangle. Borders larger than the rectangle shrink in proportion.
void sliced_geometry(Rect rect, Rect uv, Vec4 border, Vec4 border_uv, bool fill_center, LocalMesh& out);

}  // namespace eng
