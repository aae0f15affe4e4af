#pragma once
// CPU-side triangle meshes: built by the procedural generators, drawn by the renderer and used
// by mesh colliders. Headless.
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace eng {

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;    // empty or one per position
  std::vector<Vec2> uvs;        // empty or one per position
  std::vector<Color> colors;    // empty or one per position (vertex colours)
  std::vector<uint32_t> indices;  // triangles, three per face, clockwise seen from outside

  size_t triangle_count() const { return indices.size() / 3; }
  Bounds bounds() const;
};

}  // namespace eng
