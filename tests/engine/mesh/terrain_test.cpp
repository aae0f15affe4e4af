/*
 * Builds height fields from a description and samples them at points whose height is known in
 * advance: on a levelled runway, out at sea, and along rays that must cross the coast. Most tests
 * start from one shared island description and alter a few of its fields. The last test drives the
 * same kind of build through the terrain component, with JSON as input and a transform that shifts
 * the field in the world.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/mesh/terrain_desc.h"

using namespace eng;

namespace {

TerrainDesc island() {
  TerrainDesc d;
  d.size = 4000;
  // 257 samples span 256 cells, so neighbours lie 4000 / 256 = 15.625 apart.
  d.resolution = 257;
  d.seed = 7;
  d.max_height = 300;
  d.island_radius = 0.3f;
  TerrainFlat runway;
  runway.center = {100, -50};
  runway.size = {80, 800};
  runway.heading = 30;
  runway.height = 12;
  d.flats.push_back(runway);
  return d;
}

}  // namespace

TEST(TerrainDesc, RunwayIsLevelAndBlendsOut) {
  TerrainDesc d = island();
  auto f = build_height_field(d);
  ASSERT_TRUE(f && f->valid());
  const TerrainFlat& r = d.flats[0];
  float a = r.heading * kDeg2Rad;
  // The heading turns from the second axis toward the first: 30 degrees gives along = (0.5, 0.866)
  // and across = (0.866, -0.5).
  Vec2 along{std::sin(a), std::cos(a)}, across{std::cos(a), -std::sin(a)};
  // Points on the runway (grid sampling makes bilinear reads exact only well inside).
  for (float s : {-350.0f, -100.0f, 0.0f, 200.0f, 350.0f}) {
    // At 15 off the centre line the edge of the 80-wide strip is still 25 away, more than the 22.1
    // diagonal of a cell, so all four samples behind a bilinear read lie on the flat.
    for (float t : {-15.0f, 0.0f, 15.0f}) {
      Vec2 p = r.center + along * s + across * t;
      EXPECT_NEAR(f->height_at(p.x, p.y), 12.0f, 1e-3f) << s << ", " << t;
    }
  }
  // Far from it the natural terrain returns.
  Vec2 far = r.center + across * (r.size.x * 0.5f + r.blend + 200);
  // The field interpolates between samples while natural_height is evaluated at the point itself,
  // so the two agree only roughly.
  EXPECT_NEAR(f->height_at(far.x, far.y), natural_height(d, far.x, far.y), 2.0f);
}

TEST(TerrainDesc, SeaOutsideTheIslandLandInside) {
  TerrainDesc d = island();
  d.flats.clear();
  auto f = build_height_field(d);
  ASSERT_TRUE(f);
  // Corners and edges lie well outside the mask: sea floor.
  for (Vec2 p : {Vec2{-1990, -1990}, Vec2{1990, 1990}, Vec2{0, 1990}, Vec2{-1990, 0}})
    EXPECT_NEAR(f->height_at(p.x, p.y), -d.sea_depth, 0.5f);
  // The middle of the island is above the sea, and the coast crosses y = 0 on every ray out.
  EXPECT_GT(f->height_at(0, 0), 0.0f);
  for (int k = 0; k < 8; ++k) {
    float a = static_cast<float>(k) * 45.0f * kDeg2Rad;
    bool crossed = false;
    float prev = f->height_at(0, 0);
    for (float r = 20; r < 1990; r += 20) {
      float h = f->height_at(r * std::cos(a), r * std::sin(a));
      // Counts a step from land to sea and stays set, so islets or shallows farther out cannot
      // undo it.
      crossed |= prev > 0 && h <= 0;
      prev = h;
    }
    EXPECT_TRUE(crossed) << "ray " << k;
  }
  EXPECT_LE(f->max_height(), d.max_height + d.beach_height);
  EXPECT_GE(f->min_height(), -d.sea_depth - 1e-3f);
}

TEST(TerrainDesc, SameSeedSameFieldOtherSeedOtherField) {
  TerrainDesc d = island();
  auto a = build_height_field(d), b = build_height_field(d);
  EXPECT_EQ(a->heights, b->heights);
  d.seed = 8;
  auto c = build_height_field(d);
  EXPECT_NE(a->heights, c->heights);
  d.seed = 7;
  // Pointer equality: a second request must return the very same object, not just an equal field.
  EXPECT_EQ(shared_height_field(d).get(), shared_height_field(d).get());
}

TEST(TerrainDesc, AutoHeightLevelsAtTheNaturalGround) {
  TerrainDesc d = island();
  d.flats[0].auto_height = true;
  d.flats[0].center = {0, 0};
  auto f = build_height_field(d);
  // The automatic level is held at 2 or more, even where the natural ground is lower.
  float expect = std::max(natural_height(d, 0, 0), 2.0f);
  EXPECT_NEAR(f->height_at(0, 0), expect, 1e-3f);
  float a = d.flats[0].heading * kDeg2Rad;
  // 300 along the heading is still inside the half length of 400, so the height found at the
  // centre must hold here too.
  EXPECT_NEAR(f->height_at(300 * std::sin(a), 300 * std::cos(a)), expect, 1e-3f);
}

TEST(TerrainDesc, NoIslandMeansLandEverywhere) {
  TerrainDesc d = island();
  d.island = false;
  d.flats.clear();
  auto f = build_height_field(d);
  EXPECT_GE(f->min_height(), d.beach_height - 1e-4f);
}

TEST(TerrainDesc, BadDescriptionsFail) {
  TerrainDesc d;
  d.resolution = 1;
  std::string error;
  EXPECT_EQ(build_height_field(d, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(TerrainComponent, BuildsItsFieldFromContent) {
  TypeRegistry::global().add<Terrain>("Terrain");
  Scene scene;
  GameObject& go = scene.create_object("Island");
  go.transform().set_position({1000, 5, 0});
  auto* t = go.add_component<Terrain>();
  const TypeInfo& ti = t->type_info();
  LoadContext ctx;
  ti.fields.read_object(ti.self(t),
                        Json::parse(R"({"terrain": {"size": 2000, "resolution": 65, "seed": 3,
                                        "flats": [{"center": [0, 0], "size": [50, 400], "height": 20}]}})"),
                        ctx);
  // The streamed message is evaluated on failure alone, so errors[0] is not touched when the list
  // is empty.
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  ASSERT_TRUE(t->field());
  EXPECT_EQ(t->field()->columns, 65);
  // World x = 1000 is the object's own position, so this reads the flat at local (0, 0): 20 plus
  // the object's y of 5.
  EXPECT_NEAR(t->world_height_at(1000, 0), 25.0f, 1e-3f);
  Json out;
  ti.fields.write_object(ti.const_self(t), out);
  EXPECT_EQ(out["terrain"]["seed"], 3);

  LoadContext bad;
  ti.fields.read_object(ti.self(t), Json::parse(R"({"terrain": {"resolution": 1}})"), bad);
  EXPECT_EQ(bad.errors.size(), 1u);
}
