#pragma once
// The workhorse of the procedural shapes: a skin stretched over a row of closed loops (the
// cross-sections of a fuselage, a wing, a cylinder), with optional flat caps at both ends.
#include <vector>

#include "engine/mesh/mesh_data.h"

namespace eng {

struct LoftOptions {
  bool cap_start = true;
  bool cap_end = true;
  // Sides share vertices between neighbouring faces (smooth normals); caps always get their own.
  Color color = Color::white();
};

// Every loop must have the same number of points (at least 3); a loop whose points all
// coincide (a nose or a tail tip) becomes a single vertex. The result is wound so that its
// faces point outward (it checks its own signed volume). Fewer than two loops give an empty mesh.
MeshData loft(const std::vector<std::vector<Vec3>>& loops, const LoftOptions& options = {});

// Triangulates a simple polygon (convex or not) by ear clipping. Returns index triples into
// `polygon`, each wound in the polygon's own order. Degenerate input gives what it can.
std::vector<uint32_t> triangulate_polygon(const std::vector<Vec3>& polygon);

// Signed volume enclosed by a closed mesh: positive when its faces point outward.
float signed_volume(const MeshData& mesh);

}  // namespace eng
