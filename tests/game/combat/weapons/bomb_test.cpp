// Bombs: the skip off the sea, the burst and its sphere, the lifetime, the follow camera.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/weapons/secondary_weapons.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// The world's runway lies at x < 0 and its sea at x > 0, both with their tops at y = 0.
constexpr Vec3 kOverSea{500, 0.5f, 0};  // low enough for a 10 m ray along a shallow fall to reach the surface
constexpr Vec3 kOverLand{-500, 0.5f, 0};

Bomb& drop(World& w, Vec3 at, Vec3 velocity) {
  Bomb* b = w.instantiate("weapons/bomb", at).get_component<Bomb>();
  b->get_component<eng::Rigidbody>()->set_velocity(velocity);
  return *b;
}

Vec3 velocity_of(const Bomb& b) { return b.get_component<eng::Rigidbody>()->velocity(); }

// A plain target: a 6 m block standing on the runway, with one or two colliders.
Target& block(World& w, Vec3 at, int colliders = 1) {
  eng::BoxCollider& box = eng::test::static_box(w.scene, at + Vec3{0, 3, 0}, {6, 6, 6}, 0, "Block");
  if (colliders > 1) box.game_object().add_component<eng::BoxCollider>()->set_center({0, 4, 0});
  Target* t = box.game_object().add_component<Target>();
  t->type = 5;
  t->fullblood = t->blood = 100000;
  return *t;
}

TEST(BombStrike, SkipsOffTheSeaOnlyWhenFastAndShallow) {
  struct Case {
    const char* what;
    Vec3 at;
    float speed, vy;
    bool skips;
  } cases[] = {
      {"120 m/s sinking at 10 m/s over the sea", kOverSea, 120, -10, true},
      {"120 m/s sinking at 24 m/s", kOverSea, 120, -24, true},
      {"120 m/s sinking at 30 m/s", kOverSea, 120, -30, false},
      {"90 m/s sinking at 10 m/s: too slow", kOverSea, 90, -10, false},
      {"120 m/s sinking at 10 m/s over land", kOverLand, 120, -10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    const float vz = std::sqrt(c.speed * c.speed - c.vy * c.vy);
    Bomb& b = drop(w, c.at, {0, c.vy, vz});
    b.fixed_update();  // the strike test on its own: the step's gravity and drag come after it
    if (c.skips) {
      EXPECT_EQ(b.state, BurstState::Flying);
      EXPECT_NEAR(velocity_of(b).y, -0.9025f * c.vy, 1e-4f) << "the vertical part reversed, twice 0.95 down";
      EXPECT_NEAR(velocity_of(b).z, 0.95f * vz, 1e-3f);
      EXPECT_EQ(b.skips, 1);
      EXPECT_NEAR(b.vv.y, c.vy, 1e-4f) << "the velocity it met the water with";
    } else {
      EXPECT_EQ(b.state, BurstState::Burst);
      EXPECT_EQ(velocity_of(b), Vec3{});
      EXPECT_NEAR(b.transform().position().y, 0, 1e-3f) << "moved to the strike point";
      EXPECT_TRUE(b.Bcollider->enabled());
      EXPECT_EQ(b.Bcollider->radius(), b.radius);
    }
    EXPECT_TRUE(b.thisExplosion) << "a splash or a burst shows either way";
  }
}

TEST(BombStrike, ASkippingBombFliesOnAndComesDownAgain) {
  World w;
  Bomb& b = drop(w, kOverSea + Vec3{0, 10, 0}, {0, -10, 119.6f});
  int k = 0;
  while (b.skips == 0 && k++ < 100) w.step();
  ASSERT_EQ(b.skips, 1);
  EXPECT_GT(velocity_of(b).y, 8) << "bounced up";
  for (k = 0; k < 400 && b.state == BurstState::Flying; ++k) w.step();
  EXPECT_EQ(b.state, BurstState::Burst) << "it comes down again, now slower than 100 m/s, and bursts";
  EXPECT_EQ(b.skips, 1);
}

TEST(BombBurst, DamagesAtMostFourTargetsEachOnceAndNeverItsOwnAircraft) {
  World w;
  Airplane& own = w.computer("planes/test/fighter", {-500, 2, 5});
  own.fullblood = own.blood = 100000;
  std::vector<Target*> around;
  // Six blocks within the 30 m sphere, the first with two colliders.
  for (int k = 0; k < 6; ++k) {
    float a = static_cast<float>(k) * 1.0472f;
    around.push_back(&block(w, {-500 + 15 * std::cos(a), 0, 15 * std::sin(a)}, k == 0 ? 2 : 1));
  }
  Target& far = block(w, {-500, 0, 60});
  Bomb& b = drop(w, {-500, 3, 0}, {0, -40, 0});
  b.self = &own;
  b.strength = 700;
  int steps = 0;
  while (b.state == BurstState::Flying && steps++ < 10) w.step();
  ASSERT_EQ(b.state, BurstState::Burst);  // and its sphere was open in that step
  int hit = 0;
  for (Target* t : around) {
    if (t->blood == t->fullblood) continue;
    EXPECT_EQ(t->blood, t->fullblood - 700) << "once, whatever its colliders";
    ++hit;
  }
  EXPECT_EQ(hit, 4);
  EXPECT_EQ(far.blood, far.fullblood) << "outside the sphere";
  EXPECT_EQ(own.blood, own.fullblood) << "the releasing aircraft";
  w.step();
  EXPECT_TRUE(w.scene.find_objects_of_type<Bomb>().empty()) << "gone the step after its burst";
}

TEST(BombLife, RemovedAfter900StepsWhenItNeverStrikes) {
  World w;
  Bomb& b = drop(w, {0, 100, 6000}, {0, 0, 50});  // far past the edge of the world: nothing below
  const uint64_t id = b.instance_id();
  auto alive = [&] {
    for (Bomb* x : w.scene.find_objects_of_type<Bomb>())
      if (x->instance_id() == id) return true;
    return false;
  };
  w.step(900);
  EXPECT_TRUE(alive());
  w.step();
  EXPECT_FALSE(alive());
}

TEST(BombCamera, ThePlayersBombIsFollowedForEightSeconds) {
  World w;
  Airplane& player = w.player("planes/test/fighter", {-500, 300, 0});
  Airplane& other = w.computer("planes/test/fighter", {-500, 300, 500});
  w.cam->TargetCamCount = 0;
  w.cam->CamSet = true;
  Bomb& theirs = drop(w, {-500, 290, 500}, {});
  theirs.self = &other;
  w.step();
  EXPECT_EQ(w.cam->bomb.get(), nullptr) << "a computer aircraft's bomb is not followed";
  Bomb& mine = drop(w, {-500, 290, 0}, {});
  mine.self = &player;
  w.step();
  EXPECT_EQ(w.cam->bomb.get(), &mine.transform());
  EXPECT_FALSE(w.cam->CamSet) << "the action view starts afresh";
  EXPECT_EQ(w.cam->TargetCamCount, 8);
}

}  // namespace
