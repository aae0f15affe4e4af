// The 14 plane templates of the game: each loads cleanly, carries the figures of the plane table
// and has the parts its role needs (docs/aircraft.md), in a model light enough for software GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/combat/weapons/anti_air.h"
#include "game/data/game_data.h"
#include "game/record/physics_layers.h"
#include "game/scenery/propeller.h"
#include "support/flight_scenes.h"

using namespace flight_test;

namespace {

struct PlaneShape {
  int number;
  bool seaplane;
  bool hook;       // carrier-capable
  bool bomb_bay;   // carries bombs inside: "Open" and "Close" clips
  int guns;
  int gunners;
  int engines;
};
void PrintTo(const PlaneShape& c, std::ostream* os) { *os << "plane" << c.number; }

const PlaneShape kShapes[] = {
    {0, false, false, false, 4, 0, 1},  {1, false, false, false, 4, 0, 1},  {2, true, false, false, 4, 0, 1},
    {3, false, true, false, 4, 0, 1},   {4, false, true, false, 4, 0, 1},   {5, false, false, true, 2, 1, 1},
    {6, false, false, false, 6, 0, 2},  {7, false, true, false, 2, 1, 1},   {8, false, false, false, 6, 0, 1},
    {9, false, false, false, 5, 0, 1},  {10, false, false, true, 4, 1, 2},  {11, false, false, true, 4, 2, 2},
    {12, true, false, false, 0, 3, 2},  {13, false, true, true, 4, 1, 1},
};

std::string template_name(int n) { return std::string("planes/plane") + (n < 10 ? "0" : "") + std::to_string(n); }

void visit(const eng::GameObject& go, const std::function<void(const eng::GameObject&)>& f) {
  f(go);
  for (const eng::Transform* c : go.transform().children()) visit(c->game_object(), f);
}

class PlaneTemplate : public testing::TestWithParam<PlaneShape> {};

TEST_P(PlaneTemplate, LoadsWithTheTableFiguresAndThePartsOfItsRole) {
  const PlaneShape& c = GetParam();
  reset_world();
  GameData::Init();
  std::vector<eng::ContentError> errors;
  ASSERT_NE(assets().load_template(template_name(c.number), &errors), nullptr);
  for (const auto& e : errors) ADD_FAILURE() << e.to_string();

  World w(false);
  Airplane& a = w.spawn(template_name(c.number), {0, 300, 0});
  const PLANEDATA& row = GameData::planeData[static_cast<size_t>(c.number)];
  ASSERT_EQ(a.spec.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a.spec[i], row.spec[i]) << "figure " << i;

  // Hulls on the root; wheels, floats and gunners by role.
  ASSERT_EQ(a.collisions.size(), c.seaplane ? 2u : 3u);
  for (auto& h : a.collisions) {
    ASSERT_TRUE(h);
    EXPECT_EQ(&h->game_object(), &a.game_object());
  }
  EXPECT_EQ(a.isSeaplane, c.seaplane);
  if (c.seaplane) {
    EXPECT_GE(a.floats.size(), 4u);
    EXPECT_TRUE(a.wCollider.empty());
  } else {
    ASSERT_EQ(a.wCollider.size(), 3u);
    ASSERT_EQ(a.wheel.size(), 3u);
    for (auto& wc : a.wCollider) {
      ASSERT_TRUE(wc);
      EXPECT_EQ(wc->game_object().layer(), Layers::RetractedWheels);
      EXPECT_EQ(wc->transform().parent(), &a.transform());
    }
    ASSERT_TRUE(a.anim);
    for (const char* clip : {"Takeoff", "Land"}) {
      ASSERT_NE(a.anim->find(clip), nullptr) << clip;
      EXPECT_LE(a.anim->find(clip)->length(), 2.0f) << clip;
    }
    // Parked on its wheels above the ditching height.
    EXPECT_GT(a.GroundOffset.y, 1.2f);
  }
  EXPECT_EQ(static_cast<bool>(a.Hook), c.hook);
  if (c.bomb_bay) {
    ASSERT_TRUE(a.anim);
    EXPECT_NE(a.anim->find("Open"), nullptr);
    EXPECT_NE(a.anim->find("Close"), nullptr);
  }
  EXPECT_EQ(a.antiAir.size(), static_cast<size_t>(c.gunners));
  for (auto& g : a.antiAir) {
    ASSERT_TRUE(g);
    EXPECT_EQ(g->transform().parent(), &a.transform()) << "a gunner belongs to its aircraft";
  }
  if (c.gunners > 0) {
    EXPECT_TRUE(a.isTurret);
  }

  // Guns: a flash each, phases of the five-step cycle, spread so that volleys ripple.
  ASSERT_EQ(a.Gun.size(), static_cast<size_t>(c.guns));
  AirplaneView& view = view_of(a);
  EXPECT_EQ(view.GunFire.size(), a.Gun.size());
  EXPECT_EQ(a.gunCount.size(), a.Gun.size());
  std::set<int> phases(a.gunCount.begin(), a.gunCount.end());
  for (int ph : phases) {
    EXPECT_TRUE(ph >= 0 && ph <= 4) << ph;
  }
  if (c.guns >= 2) {
    EXPECT_GE(phases.size(), std::min<size_t>(static_cast<size_t>(c.guns), 4u) - 1);
  }

  // Moving surfaces are their own objects; propellers turn with the engine.
  for (auto* s : {&view.AroneL, &view.AroneR, &view.Rudder, &view.Vator}) {
    ASSERT_TRUE(*s);
    EXPECT_NE(&(*s)->game_object(), &a.game_object());
  }
  ASSERT_TRUE(view.trail.size() == 2 && view.trail[0] && view.trail[1]);
  EXPECT_TRUE(view.shadow && a.bullet && a.bomb && a.rocket && a.torpedo);

  int propellers = 0;
  size_t triangles = 0, meshes = 0;
  visit(a.game_object(), [&](const eng::GameObject& go) {
    if (go.get_component<Propeller>()) ++propellers;
    if (const auto* mf = go.get_component<eng::MeshFilter>(); mf && mf->mesh() && go.name != "Shadow") {
      triangles += mf->mesh()->triangle_count();
      ++meshes;
    }
  });
  EXPECT_EQ(propellers, c.engines);
  // Light for software GL: the airframe in one mesh plus its moving parts.
  EXPECT_LT(triangles, 4000u);
  EXPECT_LT(meshes, 30u);
  std::printf("plane%02d: %zu triangles in %zu meshes\n", c.number, triangles, meshes);

  // A computer aircraft that flies from the start of a mission is never set up from its figures
  // (only those an objective brings in are): the template itself must fly as they say.
  const float loaded[] = {a.aeroPower, a.aeroRow, a.aeroYaw, a.aeroPitch, a.aeroLevelR, a.aeroLevelP, a.aeroDrag};
  const int hp = a.fullblood, strength = a.bStrength;
  a.isAI = true;
  a.InitSpec();
  const float set[] = {a.aeroPower, a.aeroRow, a.aeroYaw, a.aeroPitch, a.aeroLevelR, a.aeroLevelP, a.aeroDrag};
  const char* names[] = {"aeroPower", "aeroRow", "aeroYaw", "aeroPitch", "aeroLevelR", "aeroLevelP", "aeroDrag"};
  for (size_t k = 0; k < std::size(set); ++k) EXPECT_NEAR(loaded[k], set[k], 1e-3f) << names[k];
  EXPECT_EQ(hp, a.fullblood);
  EXPECT_EQ(strength, a.bStrength);
}

// Set down on the runway (a seaplane on the sea), it settles where its parked pose says: wheels
// on the ground, origin at the parked height, nose at the parked pitch.
TEST_P(PlaneTemplate, SettlesIntoItsParkedPose) {
  const PlaneShape& c = GetParam();
  World w;
  const Airplane* proto = load(template_name(c.number)).get_component<Airplane>();
  ASSERT_NE(proto, nullptr);
  eng::Vec3 parked = proto->GroundOffset;
  eng::Vec3 at = c.seaplane ? eng::Vec3{500, parked.y + 0.2f, 0} : eng::Vec3{-300, parked.y + 0.3f, 0};
  Airplane& a = w.player(template_name(c.number), at, eng::Quat::euler(parked.x, 0, 0));
  if (c.seaplane) {
    a.SetGearUp();
  } else {
    a.SetGearDown();
    a.grounded = true;
  }
  w.step(250);
  EXPECT_FALSE(a.isDead);
  eng::Vec3 p = a.transform().position();
  float pitch = std::asin(std::clamp(a.transform().forward().y, -1.0f, 1.0f)) * 57.29578f;
  if (c.seaplane) {
    EXPECT_NEAR(p.y, 2.35f, 0.35f);
    EXPECT_NEAR(pitch, 0, 4);
  } else {
    EXPECT_NEAR(p.y, parked.y, 0.15f);
    EXPECT_NEAR(pitch, -parked.x, 1.5f);
    for (auto& wc : a.wCollider) EXPECT_TRUE(wc->is_grounded()) << wc->game_object().name;
  }
  EXPECT_LT(a.Body()->velocity().magnitude(), 0.3f);

  // Its shadow lies just above the ground (both runway and sea tops are at y = 0): on it exactly,
  // it would fight the ground for the same depth and flicker or vanish.
  AirplaneView& view = view_of(a);
  view.UpdateShadow();
  ASSERT_TRUE(view.shadow);
  const auto* mf = view.shadow->game_object().get_component<eng::MeshFilter>();
  ASSERT_TRUE(mf && mf->mesh());
  for (eng::Vec3 v : mf->mesh()->positions) {
    float y = view.shadow->transform_point(v).y;
    EXPECT_GT(y, 0.02f);
    EXPECT_LT(y, 0.15f);
  }
}

INSTANTIATE_TEST_SUITE_P(Planes, PlaneTemplate, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<PlaneShape>& i) {
                           return "plane" + std::to_string(i.param.number);
                         });

}  // namespace
