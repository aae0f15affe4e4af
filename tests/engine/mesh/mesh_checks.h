#pragma once
// Geometric checks shared by the mesh tests.
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/mesh/loft.h"
#include "engine/mesh/mesh_data.h"

namespace eng::test {

// Positions welded on a fine grid, so duplicated vertices (flat shading, caps) count as one.
inline std::tuple<long, long, long> weld_key(Vec3 p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Closed and consistently wound: every directed edge is matched by exactly one reverse edge.
inline std::string closed_problem(const MeshData& m) {
  using Key = std::tuple<long, long, long>;
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      Key a = weld_key(m.positions[m.indices[t + static_cast<size_t>(e)]]);
      Key b = weld_key(m.positions[m.indices[t + static_cast<size_t>((e + 1) % 3)]]);
      if (a == b) return "degenerate triangle " + std::to_string(t / 3);
      ++edges[{a, b}];
    }
  }
  for (const auto& [e, n] : edges) {
    if (n != 1) return "directed edge used " + std::to_string(n) + " times";
    auto rev = edges.find({e.second, e.first});
    if (rev == edges.end()) return "open edge";
  }
  return "";
}

// Vertex normals agree with the faces they belong to (so they point outward too).
inline int normals_against_faces(const MeshData& m) {
  int bad = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 fn = face_normal(m.positions[m.indices[t]], m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]]);
    for (int k = 0; k < 3; ++k)
      if (Vec3::dot(m.normals[m.indices[t + static_cast<size_t>(k)]], fn) <= 0) ++bad;
  }
  return bad;
}

inline bool same_mesh(const MeshData& a, const MeshData& b) {
  return a.positions == b.positions && a.normals == b.normals && a.uvs == b.uvs && a.colors == b.colors &&
         a.indices == b.indices;
}

}  // namespace eng::test
