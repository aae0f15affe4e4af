/*
 * Checks the mesh built from a height field: its split into chunks, the detail levels of each
 * chunk, the choice of a level by distance, and the ground colours. Each level of a chunk is laid
 * out as a square grid of vertices followed by a skirt, a ring of lowered vertices along the
 * border. Chunks own their vertices, while the index lists are shared by level, so the tests find
 * a vertex through the chunk's first_vertex for that level. The expected counts and positions all
 * follow from this layout.
 */
#include <gtest/gtest.h>

#include "engine/mesh/terrain_desc.h"
#include "engine/render/packing.h"
#include "engine/render/terrain_mesh.h"

using namespace eng;

namespace {

// The fixed seed makes the heights repeatable. Resolution counts samples, so a field has
// resolution - 1 quads a side.
std::shared_ptr<const HeightField> field(int resolution, float size = 2000) {
  TerrainDesc d;
  d.size = size;
  d.resolution = resolution;
  d.seed = 11;
  d.max_height = 300;
  return build_height_field(d);
}

}  // namespace

TEST(TerrainMesh, ChunksLevelsAndPatterns) {
  auto f = field(129);
  // 129 samples make 128 quads a side, and chunks of 32 quads split that into 4 by 4.
  TerrainMesh m = build_terrain_mesh(*f, TerrainLook{}, 32);
  EXPECT_EQ(m.chunks_x, 4);
  EXPECT_EQ(m.chunks_z, 4);
  EXPECT_EQ(m.lod_count, 5);  // 32, 16, 8, 4, 2 quads a side
  ASSERT_EQ(m.chunks.size(), 16u);
  size_t per_chunk = 0;
  for (int l = 0; l < m.lod_count; ++l) {
    int n = m.quads_at(l);
    // The grid has (n + 1) squared vertices and the skirt one for each of the 4n border vertices.
    // For n = 32 that is 1089 + 128 = 1217, for n = 2 it is 9 + 8 = 17.
    EXPECT_EQ(m.lod_vertex_count[static_cast<size_t>(l)], static_cast<uint32_t>((n + 1) * (n + 1) + 4 * n));
    // Two triangles a quad, two a skirt segment; every index inside the level's vertices.
    EXPECT_EQ(m.lod_indices[static_cast<size_t>(l)].size(), static_cast<size_t>(n * n * 6 + 4 * n * 6));
    for (uint32_t i : m.lod_indices[static_cast<size_t>(l)]) ASSERT_LT(i, m.lod_vertex_count[static_cast<size_t>(l)]);
    per_chunk += m.lod_vertex_count[static_cast<size_t>(l)];
  }
  EXPECT_EQ(m.vertices.size(), per_chunk * 16);
}

TEST(TerrainMesh, FullDetailFollowsTheFieldAndSkirtsHangBelow) {
  auto f = field(65);
  TerrainMesh m = build_terrain_mesh(*f, TerrainLook{}, 16);
  // In a 4 by 4 layout chunk 5 is an inner one, with neighbours on all four sides.
  const TerrainMesh::Chunk& c = m.chunks[5];
  const int n = m.quads_at(0);
  for (int k = 0; k < (n + 1) * (n + 1); ++k) {
    const TerrainVertex& v = m.vertices[c.first_vertex[0] + static_cast<uint32_t>(k)];
    // On the samples exactly (65 samples: 4 chunks of 16 quads).
    EXPECT_FLOAT_EQ(v.y, f->height_at(v.x, v.z));
    EXPECT_GE(v.y, c.bounds.min.y);
    EXPECT_LE(v.y, c.bounds.max.y);
  }
  for (int l = 0; l < m.lod_count; ++l) {
    const int q = m.quads_at(l);
    const TerrainVertex* level = &m.vertices[c.first_vertex[l]];
    for (int k = 0; k < 4 * q; ++k) {
      // The skirt starts right after the (q + 1) squared grid vertices of its level.
      const TerrainVertex& s = level[(q + 1) * (q + 1) + k];
      EXPECT_LT(s.y, f->height_at(s.x, s.z));  // a skirt vertex under its border vertex
    }
  }
  // Faceted: the normal stored with a vertex is the normal of the quad it starts.
  const TerrainVertex* g = &m.vertices[c.first_vertex[0]];
  // A row holds n + 1 vertices, so g[n + 1] lies one row on from g[0] and g[n + 2] is diagonal to
  // it. With n = 16 the quad is g[0], g[1], g[17] and g[18].
  Vec3 v00{g[0].x, g[0].y, g[0].z}, v11{g[n + 2].x, g[n + 2].y, g[n + 2].z};
  Vec3 v01{g[n + 1].x, g[n + 1].y, g[n + 1].z}, v10{g[1].x, g[1].y, g[1].z};
  Vec3 expect = (face_normal(v01, v11, v00) + face_normal(v11, v10, v00)).normalized();
  // Packing rounds the normal, so the directions are compared by their dot product with some
  // tolerance.
  EXPECT_NEAR(Vec3::dot(unpack_normal(g[0].normal), expect), 1.0f, 1e-2f);
  EXPECT_GT(expect.y, 0.0f);
}

TEST(TerrainMesh, LevelByDistance) {
  auto f = field(129);
  TerrainMesh m = build_terrain_mesh(*f, TerrainLook{}, 32);
  struct Case {
    float distance;
    int lod;
  } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {4000, 3}, {8000, 4}, {1e6f, 4}};
  // Each level reaches twice as far as the one before: with a base of 1000 the steps are at 1000,
  // 2000, 4000 and 8000. A distance equal to a step already takes the coarser level, and the last
  // level has no far limit.
  for (const Case& c : cases) EXPECT_EQ(m.select_lod(c.distance, 1000), c.lod) << c.distance;
  EXPECT_FLOAT_EQ(distance_to_box({{0, 0, 0}, {10, 10, 10}}, {5, 5, 5}), 0);
  // The point is 3 past the box on x, 4 past on y and inside on z, so the distance is the root of
  // 9 + 16, which is 5.
  EXPECT_FLOAT_EQ(distance_to_box({{0, 0, 0}, {10, 10, 10}}, {13, 14, 5}), 5);
}

TEST(TerrainMesh, ColoursByHeightAndSlope) {
  TerrainLook look;
  auto lum = [](Color c) { return c.r + c.g + c.b; };
  // The third argument is 1 on level ground and smaller on steeper ground. The last one stays at
  // 0.5 so that the samples differ by height and slope alone.
  Color beach = terrain_color(look, 1.0f, 1.0f, 0.5f);
  Color meadow = terrain_color(look, 60.0f, 1.0f, 0.5f);
  Color cliff = terrain_color(look, 60.0f, 0.4f, 0.5f);
  Color peak = terrain_color(look, look.snow_height + 100, 0.95f, 0.5f);
  Color floor = terrain_color(look, -20.0f, 1.0f, 0.5f);
  EXPECT_GT(beach.r, beach.g * 0.9f);        // sandy
  EXPECT_GT(meadow.g, meadow.r);            // green
  EXPECT_NEAR(cliff.r, look.rock.r, 0.02f);  // steep ground is rock
  EXPECT_GT(lum(peak), 2.7f);               // snow
  EXPECT_NEAR(floor.g, look.sea_floor.g, 0.02f);
  // A flat field of the same seed always colours the same.
  EXPECT_EQ(terrain_color(look, 42, 0.9f, 0.3f), terrain_color(look, 42, 0.9f, 0.3f));
}

TEST(TerrainMesh, InvalidFieldGivesNothing) {
  HeightField bad;
  EXPECT_TRUE(build_terrain_mesh(bad, TerrainLook{}, 32).chunks.empty());
}
