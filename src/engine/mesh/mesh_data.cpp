#include "engine/mesh/mesh_data.h"

#include <algorithm>

#include "engine/mesh/height_field.h"

namespace eng {

Bounds MeshData::bounds() const {
  if (positions.empty()) return {};
  Bounds b{positions[0], positions[0]};
  for (const Vec3& p : positions) {
    b.min = Vec3::min(b.min, p);
    b.max = Vec3::max(b.max, p);
  }
  return b;
}

float HeightField::sample(int column, int row) const {
  column = std::clamp(column, 0, columns - 1);
  row = std::clamp(row, 0, rows - 1);
  return heights[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
}

float HeightField::height_at(float x, float z) const {
  if (!valid()) return 0.0f;
  float fx = (x / size_x + 0.5f) * static_cast<float>(columns - 1);
  float fz = (z / size_z + 0.5f) * static_cast<float>(rows - 1);
  fx = std::clamp(fx, 0.0f, static_cast<float>(columns - 1));
  fz = std::clamp(fz, 0.0f, static_cast<float>(rows - 1));
  int c = std::min(static_cast<int>(fx), columns - 2);
  int r = std::min(static_cast<int>(fz), rows - 2);
  float tx = fx - static_cast<float>(c), tz = fz - static_cast<float>(r);
  float h00 = sample(c, r), h10 = sample(c + 1, r), h01 = sample(c, r + 1), h11 = sample(c + 1, r + 1);
  return (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
}

Vec3 HeightField::normal_at(float x, float z) const {
  if (!valid()) return Vec3::up();
  float dx = size_x / static_cast<float>(columns - 1), dz = size_z / static_cast<float>(rows - 1);
  float hl = height_at(x - dx, z), hr = height_at(x + dx, z);
  float hd = height_at(x, z - dz), hu = height_at(x, z + dz);
  return Vec3{(hl - hr) / (2 * dx), 1.0f, (hd - hu) / (2 * dz)}.normalized();
}

float HeightField::min_height() const {
  return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float HeightField::max_height() const {
  return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

}  // namespace eng
