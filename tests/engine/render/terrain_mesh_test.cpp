#include <gtest/gtest.h>

#include <algorithm>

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
      const TerrainVertex& s = level[(q + 1) * (q + 1) + k];
      EXPECT_LT(s.y, f->height_at(s.x, s.z));  // a skirt vertex under its border vertex
    }
  }
  // A spot keeps its normal and colour at every level of detail, so a chunk changing level
  // changes its shape a little but not its light: the field's own normal at the vertex.
  const TerrainVertex* g = &m.vertices[c.first_vertex[0]];
  EXPECT_NEAR(Vec3::dot(unpack_normal(g[0].normal), f->normal_at(g[0].x, g[0].z)), 1.0f, 1e-2f);
  const TerrainVertex* coarse = &m.vertices[c.first_vertex[1]];  // its corner is the same spot
  EXPECT_EQ(coarse[0].normal, g[0].normal);
  EXPECT_EQ(coarse[0].color, g[0].color);
  EXPECT_EQ(coarse[0].grain, g[0].grain);
}

// The shore's wet sand and foam are shaded only on chunks that reach down into their band: a
// chunk left out must have no ground below the band at any level of detail.
TEST(TerrainMesh, ShoreChunksAreThoseReachingIntoTheWetBand) {
  auto f = field(129);
  TerrainLook look;
  look.wet_height = 20;  // a wide band, so some chunks of the island reach it and some do not
  TerrainMesh m = build_terrain_mesh(*f, look, 16);
  int on_shore = 0;
  const int n = m.quads_at(0);
  for (const TerrainMesh::Chunk& c : m.chunks) {
    float lowest = 1e9f;
    for (int k = 0; k < (n + 1) * (n + 1); ++k) lowest = std::min(lowest, m.vertices[c.first_vertex[0] + static_cast<uint32_t>(k)].y);
    EXPECT_EQ(chunk_on_shore(c, look), lowest < look.wet_height) << "lowest ground " << lowest;
    on_shore += chunk_on_shore(c, look) ? 1 : 0;
  }
  EXPECT_GT(on_shore, 0);
  EXPECT_LT(on_shore, static_cast<int>(m.chunks.size()));

  struct Case {
    float lowest, wet_height;
    bool shore;
  } cases[] = {
      {1.0f, 1.2f, true},    // dips into the band
      {1.2f, 1.2f, false},   // the band ends below its top: ground at the top stays dry
      {-5.0f, 1.2f, true},   // reaches under the sea
      {0.5f, 0.0f, false},   // no band at all
  };
  for (const Case& k : cases) {
    TerrainMesh::Chunk c;
    c.bounds = {{0, k.lowest, 0}, {10, k.lowest + 50, 10}};
    look.wet_height = k.wet_height;
    EXPECT_EQ(chunk_on_shore(c, look), k.shore) << k.lowest << " against " << k.wet_height;
  }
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

TEST(TerrainMesh, GrainsFollowTheGround) {
  TerrainLook look;
  struct Case {
    const char* ground;
    float height, normal_y;
    int grain;  // the channel that must lead: 0 grass, 1 rock, 2 sand, -1 none at all
  } cases[] = {
      {"meadow", 60, 1.0f, 0}, {"cliff", 60, 0.4f, 1}, {"beach", 1, 1.0f, 2},
      {"snow", look.snow_height + 100, 0.95f, -1}, {"sea floor", -20, 1.0f, -1},
  };
  for (const Case& c : cases) {
    Color g = terrain_ground(look, c.height, c.normal_y, 0.5f).grain;
    float share[4] = {g.r, g.g, g.b, g.a};
    if (c.grain < 0) {
      EXPECT_LT(g.r + g.g + g.b + g.a, 0.05f) << c.ground;
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      if (k != c.grain) {
        EXPECT_GT(share[c.grain], share[k] + 0.5f) << c.ground << " channel " << k;
      }
    }
  }
  // A farm field takes the ground's colour and its furrows over the grass.
  FarmField wheat{look.field_a, 1};
  TerrainGround farmed = terrain_ground(look, 60, 1.0f, 0.5f, wheat);
  EXPECT_NEAR(farmed.color.r, look.field_a.r, 0.02f);
  EXPECT_GT(farmed.grain.a, 0.95f);
  EXPECT_LT(farmed.grain.r, 0.05f);
}

TEST(TerrainMesh, FarmFieldsLieOnTheGentleLowGround) {
  TerrainLook look;
  EXPECT_EQ(farm_field(look, 100, 100, 30, 1).share, 0);  // no farmland unless the look asks for it
  look.field_share = 1;
  look.field_heading = 0;
  const Vec2 size = look.field_size;
  // The middle of a field is all field; its edge is hedge; slopes, heights and the shore are not farmed.
  Vec2 middle{size.x * 3.5f, size.y * 2.5f};
  EXPECT_FLOAT_EQ(farm_field(look, middle.x, middle.y, 40, 1).share, 1);
  EXPECT_FLOAT_EQ(farm_field(look, size.x * 3, middle.y, 40, 1).share, 0);
  EXPECT_EQ(farm_field(look, middle.x, middle.y, look.field_height + 10, 1).share, 0);
  EXPECT_EQ(farm_field(look, middle.x, middle.y, 40, 0.85f).share, 0);
  EXPECT_EQ(farm_field(look, middle.x, middle.y, look.sand_height, 1).share, 0);
  // One field, one crop, the same each time; different fields grow all three crops.
  EXPECT_EQ(farm_field(look, middle.x, middle.y, 40, 1).color, farm_field(look, middle.x + 20, middle.y - 30, 40, 1).color);
  bool grown[3] = {};
  for (int i = 0; i < 40; ++i) {
    Color c = farm_field(look, size.x * (static_cast<float>(i) + 0.5f), middle.y, 40, 1).color;
    grown[0] |= c == look.field_a;
    grown[1] |= c == look.field_b;
    grown[2] |= c == look.field_c;
  }
  EXPECT_TRUE(grown[0] && grown[1] && grown[2]);
  // About the asked share of the cells is farmed.
  look.field_share = 0.4f;
  int farmed = 0;
  for (int i = 0; i < 400; ++i) farmed += farm_field(look, size.x * (static_cast<float>(i % 20) + 0.5f), size.y * (static_cast<float>(i / 20) + 0.5f), 40, 1).share > 0;
  EXPECT_NEAR(farmed / 400.0, 0.4, 0.08);
}

TEST(TerrainMesh, InvalidFieldGivesNothing) {
  HeightField bad;
  EXPECT_TRUE(build_terrain_mesh(bad, TerrainLook{}, 32).chunks.empty());
}
