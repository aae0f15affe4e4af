#pragma once
// CPU-side triangle meshes: built by the procedural generators, drawn by the renderer and used
// by mesh colliders. Headless.
#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/math/vec.h"

namespace eng {

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  void encapsulate(Vec3 p) {
    min = Vec3::min(min, p);
    max = Vec3::max(max, p);
  }
  void encapsulate(const Bounds& b) {
    min = Vec3::min(min, b.min);
    max = Vec3::max(max, b.max);
  }
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  // The box that holds this box after the transform (exact for the transformed corners).
  Bounds transformed(const Mat4& m) const;
};

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;    // empty or one per position
  std::vector<Vec2> uvs;        // empty or one per position
  std::vector<Color> colors;    // empty or one per position (vertex colours)
  std::vector<uint32_t> indices;  // triangles, three per face, clockwise seen from outside

  size_t vertex_count() const { return positions.size(); }
  size_t triangle_count() const { return indices.size() / 3; }
  Bounds bounds() const;

  // Adds another mesh placed by `transform` (normals follow its inverse transpose, and a
  // mirroring transform keeps the faces turned outward), its vertex colours multiplied by
  // `tint`. Attributes one side lacks are filled in (normals from the faces, uvs zero,
  // colours white), so parts of a model combine into one mesh drawn in one call.
  void append(const MeshData& other, const Mat4& transform = Mat4::identity(), Color tint = Color::white());
  // Smooth normals: the area-weighted average of the faces around each vertex.
  void recalculate_normals();
  // Every triangle gets its own three vertices with the face normal: the faceted look.
  MeshData flat_shaded() const;
};

// The outward normal of a triangle wound clockwise as seen from outside.
inline Vec3 face_normal(Vec3 a, Vec3 b, Vec3 c) { return Vec3::cross(b - a, c - a).normalized(); }

}  // namespace eng
