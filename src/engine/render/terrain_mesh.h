#pragma once
// The terrain cut into chunks with levels of detail, built once on the CPU (headless, so it
// is tested without a graphics context) and uploaded by the renderer.
//
// Every chunk at every level is a grid of (n + 1)^2 vertices plus a skirt: a strip hanging
// from its border that hides the cracks where neighbours of different detail meet. A vertex's
// normal, colour and grains are those of the full-detail ground at its spot, so a chunk changing
// its level of detail changes its shape a little but not its colours or its light.
#include <cstdint>
#include <vector>

#include "engine/mesh/height_field.h"
#include "engine/mesh/mesh_data.h"
#include "engine/render/terrain_renderer.h"

namespace eng {

struct TerrainVertex {
  float x, y, z;     // local to the terrain object
  uint32_t normal;   // pack_normal
  uint32_t color;    // pack_color
  uint32_t grain;    // pack_color of TerrainGround::grain
};

struct TerrainMesh {
  static constexpr int kMaxLods = 6;
  int chunk_quads = 0;  // quads along a side at level 0
  int chunks_x = 0, chunks_z = 0;
  int lod_count = 0;
  float chunk_size_x = 0, chunk_size_z = 0;  // metres

  struct Chunk {
    Bounds bounds;  // local
    uint32_t first_vertex[kMaxLods] = {};
  };
  std::vector<Chunk> chunks;  // row by row (z), each row along x
  std::vector<TerrainVertex> vertices;
  // The same index pattern serves every chunk of a level, offset by the chunk's first vertex.
  std::vector<std::vector<uint32_t>> lod_indices;
  std::vector<uint32_t> lod_vertex_count;

  int quads_at(int lod) const { return chunk_quads >> lod; }
  // The level for a chunk at a distance from the camera.
  int select_lod(float distance, float lod_distance) const;
};

// Empty when the field is invalid.
TerrainMesh build_terrain_mesh(const HeightField& field, const TerrainLook& look, int chunk_quads);

// Whether some of a chunk's ground lies in the shore's band (below `wet_height` above the sea,
// local height 0), where the sand is wet and foam washes: only those chunks pay for shading it.
bool chunk_on_shore(const TerrainMesh::Chunk& chunk, const TerrainLook& look);

// Distance from a point to a box (0 inside).
float distance_to_box(const Bounds& box, Vec3 p);

}  // namespace eng
