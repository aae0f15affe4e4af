/*
 * Measures, joins and shades indexed triangle meshes, and answers height and slope queries on a
 * regular grid. Joining leans on recalculate_normals to supply whichever side lacks normals, so
 * indices must already point at existing positions. Corner order decides which way a face points,
 * so mirrored triangles have to be reordered. Grid heights are blended from samples clamped to the
 * grid, and slopes come from differences of those heights.
 */
#include "engine/mesh/mesh_data.h"

#include <algorithm>

#include "engine/mesh/height_field.h"

namespace eng {

// Moves the centre as a point and rebuilds the half-size from the 3x3 part alone, so translation
// cannot stretch the box. Half-size (1, 2, 3) turned 90 degrees about z becomes (2, 1, 3).
Bounds Bounds::transformed(const Mat4& m) const {
  Vec3 c = m.transform_point(center());
  Vec3 e = extents();
  // Each world axis extent is the sum of the absolute projections of the local extents.
  Vec3 we{std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
          std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
          std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
  return {c - we, c + we};
}

Bounds MeshData::bounds() const {
  if (positions.empty()) return {};
  // Starts from the first vertex, since a default box would pull the origin into the result.
  Bounds b{positions[0], positions[0]};
  for (const Vec3& p : positions) b.encapsulate(p);
  return b;
}

void MeshData::append(const MeshData& other, const Mat4& transform, Color tint) {
  if (other.positions.empty()) return;
  // Read before any position is added: base is both the length the existing attributes must have
  // and the offset for the new indices.
  const size_t base = positions.size();
  const size_t n = other.positions.size();
  const bool want_normals = !normals.empty() || !other.normals.empty();
  const bool want_uvs = !uvs.empty() || !other.uvs.empty();
  // Fill in what the meshes so far lack before they are joined.
  if (want_normals && normals.size() != base) recalculate_normals();
  if (want_uvs && uvs.size() != base) uvs.assign(base, Vec2{});
  if (colors.size() != base) colors.assign(base, Color::white());

  for (size_t i = 0; i < n; ++i) positions.push_back(transform.transform_point(other.positions[i]));
  if (want_normals) {
    MeshData with_normals;
    const std::vector<Vec3>* src = &other.normals;
    if (other.normals.size() != n) {
      with_normals.positions = other.positions;
      with_normals.indices = other.indices;
      with_normals.recalculate_normals();
      src = &with_normals.normals;
    }
    // Under uneven scale the plain transform would tilt normals off the surface: with scale (2, 1,
    // 1), direction (1, 1, 0) must become (0.5, 1, 0) before normalising.
    Mat4 normal_matrix = transform.inverse().transposed();
    for (size_t i = 0; i < n; ++i) {
      Vec3 nn = normal_matrix.transform_direction((*src)[i]).normalized();
      normals.push_back(nn == Vec3::zero() ? Vec3::up() : nn);
    }
  }
  if (want_uvs) {
    if (other.uvs.size() != n) uvs.insert(uvs.end(), n, Vec2{});
    else uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  }
  for (size_t i = 0; i < n; ++i) colors.push_back((other.colors.size() == n ? other.colors[i] : Color::white()) * tint);

  // A mirroring transform (negative determinant) would turn the faces inside out.
  float det = transform.at(0, 0) * (transform.at(1, 1) * transform.at(2, 2) - transform.at(1, 2) * transform.at(2, 1)) -
              transform.at(0, 1) * (transform.at(1, 0) * transform.at(2, 2) - transform.at(1, 2) * transform.at(2, 0)) +
              transform.at(0, 2) * (transform.at(1, 0) * transform.at(2, 1) - transform.at(1, 1) * transform.at(2, 0));
  // Scaling by (-1, 1, 1) gives -1, so a triangle 0, 1, 2 joined after 10 vertices is stored as
  // 10, 12, 11.
  const bool flip = det < 0;
  const auto b32 = static_cast<uint32_t>(base);
  for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
    indices.push_back(other.indices[t] + b32);
    indices.push_back(other.indices[flip ? t + 2 : t + 1] + b32);
    indices.push_back(other.indices[flip ? t + 1 : t + 2] + b32);
  }
}

void MeshData::recalculate_normals() {
  normals.assign(positions.size(), Vec3{});
  // Each face counts with its corner angle at the vertex, so how a face happens to be split
  // into triangles does not tilt the normal.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t id[3] = {indices[t], indices[t + 1], indices[t + 2]};
    // Unit length, so a face's area has no say in the sum. A square corner cut by the diagonal
    // adds 45 + 45 degrees, the same as an uncut 90.
    Vec3 n = face_normal(positions[id[0]], positions[id[1]], positions[id[2]]);
    for (int k = 0; k < 3; ++k) {
      Vec3 p = positions[id[k]];
      Vec3 e1 = (positions[id[(k + 1) % 3]] - p).normalized(), e2 = (positions[id[(k + 2) % 3]] - p).normalized();
      // Rounding can push the dot product just past 1, where acos would return NaN.
      float angle = std::acos(std::clamp(Vec3::dot(e1, e2), -1.0f, 1.0f));
      normals[id[k]] += n * angle;
    }
  }
  // Vertices that no triangle uses, or whose faces cancel out, point up rather than keep a zero
  // normal.
  for (Vec3& n : normals) {
    Vec3 u = n.normalized();
    n = u == Vec3::zero() ? Vec3::up() : u;
  }
}

MeshData MeshData::flat_shaded() const {
  MeshData out;
  const size_t n = indices.size();
  out.positions.reserve(n);
  out.normals.reserve(n);
  if (!uvs.empty()) out.uvs.reserve(n);
  if (!colors.empty()) out.colors.reserve(n);
  out.indices.reserve(n);
  for (size_t t = 0; t + 2 < n; t += 3) {
    Vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
    Vec3 fn = face_normal(a, b, c);
    // A triangle without area has no direction of its own, so it borrows the stored normal of its
    // first corner.
    if (fn == Vec3::zero()) fn = normals.empty() ? Vec3::up() : normals[indices[t]];
    for (int k = 0; k < 3; ++k) {
      uint32_t i = indices[t + static_cast<size_t>(k)];
      out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
      out.positions.push_back(positions[i]);
      out.normals.push_back(fn);
      if (!uvs.empty()) out.uvs.push_back(uvs[i]);
      if (!colors.empty()) out.colors.push_back(colors[i]);
    }
  }
  return out;
}

float HeightField::sample(int column, int row) const {
  column = std::clamp(column, 0, columns - 1);
  row = std::clamp(row, 0, rows - 1);
  return heights[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
}

float HeightField::height_at(float x, float z) const {
  if (!valid()) return 0.0f;
  // Maps -size_x/2..size_x/2 onto 0..columns-1: with 5 columns over 100 m, x = 30 gives 3.2.
  float fx = (x / size_x + 0.5f) * static_cast<float>(columns - 1);
  float fz = (z / size_z + 0.5f) * static_cast<float>(rows - 1);
  fx = std::clamp(fx, 0.0f, static_cast<float>(columns - 1));
  fz = std::clamp(fz, 0.0f, static_cast<float>(rows - 1));
  // Stops at the last cell so that c + 1 exists: with 5 columns, fx = 4 gives c = 3 and tx = 1.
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
  // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz), hence left minus right: a rise
  // toward +x leans it toward -x.
  return Vec3{(hl - hr) / (2 * dx), 1.0f, (hd - hu) / (2 * dz)}.normalized();
}

float HeightField::min_height() const {
  return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float HeightField::max_height() const {
  return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

}  // namespace eng
