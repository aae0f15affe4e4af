#pragma once
// A regular grid of heights: the terrain. The grid is centred on its object's origin in x and z;
// heights are metres above that origin. Headless (physics and the renderer both read it).
#include <vector>

#include "engine/math/vec.h"

namespace eng {

struct HeightField {
  int columns = 0;  // samples along x (at least 2)
  int rows = 0;     // samples along z (at least 2)
  float size_x = 0;  // metres covered along x
  float size_z = 0;  // metres covered along z
  std::vector<float> heights;  // rows * columns, row by row (z), each row along x

  bool valid() const { return columns >= 2 && rows >= 2 && size_x > 0 && size_z > 0 &&
                              heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows); }
  float sample(int column, int row) const;  // clamped to the grid
  // Local x, z (origin at the centre); bilinear; clamped at the edges.
  float height_at(float x, float z) const;
  Vec3 normal_at(float x, float z) const;
  float min_height() const;
  float max_height() const;
};

}  // namespace eng
