// Bullets: lifetime, strike tests and their effects.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "game/combat/weapons/bullet.h"
#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Fires bullets into a simulated world and checks how long they live, what stops them, whom they
// hurt and which effect they leave. fire sets a round's shooter and strength before the first
// step, box_target puts up something to hit, and count looks for the effects by name. A step
// carries a round 20 m. A struck round is destroyed, so the tests take an eng::Ref beforehand and
// ask that, not the Bullet&, whether it still exists.
struct Range {
  World w;
  Bullet& fire(Vec3 from, Vec3 direction, Target* self = nullptr, int strength = 25) {
    Bullet* b = w.scene.instantiate(*load("weapons/bullet").get_component<Bullet>(), from,
                                    eng::Quat::look_rotation(direction));
    b->self = self;
    b->strength = strength;
    return *b;
  }
  // A reference reads null once its object is destroyed.
  static bool exists(const eng::Ref<eng::GameObject>& o) { return o.get() != nullptr; }
  // Only root objects are looked at, so an effect parented to something else would not be counted.
  int count(const char* name) {
    int n = 0;
    for (eng::GameObject* g : w.scene.root_objects()) n += g->name == name;
    return n;
  }
  // The Target goes on the same object as the collider, which is where a strike looks for it. With
  // 100 points, one hit of the default strength 25 leaves 75.
  Target& box_target(Vec3 at, Vec3 size, const char* name = "Crate") {
    eng::BoxCollider& box = eng::test::static_box(w.scene, at, size, Layers::Hull, name);
    Target* t = box.game_object().add_component<Target>();
    t->fullblood = t->blood = 100;
    return *t;
  }
};

TEST(Bullet, FliesAtAThousandMetresASecondFor31Steps) {
  Range r;
  Bullet& b = r.fire({0, 500, 0}, Vec3::up());
  eng::Ref<eng::GameObject> go = &b.game_object();
  r.w.step(30);
  ASSERT_TRUE(r.exists(go));
  EXPECT_NEAR(go->transform().position().y, 500 + 30 * 20, 0.5f);
  r.w.step();
  EXPECT_FALSE(r.exists(go));
  EXPECT_EQ(r.count("Impact") + r.count("WaterSplash"), 0) << "vanishes without an effect";
}

TEST(Bullet, WaterShowsASplashForOneSecond) {
  Range r;
  r.fire({300, 50, 0}, Vec3::down());
  r.w.step(4);
  ASSERT_EQ(r.count("WaterSplash"), 1);
  EXPECT_EQ(r.count("Impact"), 0);
  eng::GameObject* splash = nullptr;
  for (eng::GameObject* g : r.w.scene.root_objects())
    if (g->name == "WaterSplash") splash = g;
  EXPECT_NEAR(splash->transform().position().y, 0, 1e-3f) << "at the strike point";
  // 50 steps of 0.02 s make the second. The splash appeared within the 4 steps before, so its time
  // is over by now.
  r.w.step(50);
  EXPECT_EQ(r.count("WaterSplash"), 0);
}

TEST(Bullet, GroundShowsTheImpactAndDamagesNothing) {
  Range r;
  Bullet& b = r.fire({-300, 50, 0}, Vec3::down());
  eng::Ref<eng::GameObject> go = &b.game_object();
  r.w.step(4);
  EXPECT_EQ(r.count("Impact"), 1);
  EXPECT_FALSE(r.exists(go));
}

TEST(Bullet, HitsTheTargetOnTheStruckObjectNotItsParents) {
  Range r;
  Target& crate = r.box_target({0, 500, 40}, {4, 4, 4});
  // A target whose collider sits on a child object is not found by the strike.
  Target& parent = r.box_target({0, 500, -400}, {1, 1, 1}, "Carrier");
  eng::BoxCollider& deck = eng::test::static_box(r.w.scene, {0, 600, 40}, {4, 4, 4}, Layers::Hull, "Deck");
  deck.transform().set_parent(&parent.transform());
  Target& shooter = r.box_target({0, 0, -900}, {1, 1, 1}, "Shooter");
  // The crate's near face is at z = 38, reached in the second step of 20 m, so 5 steps are ample.
  r.fire({0, 500, 0}, Vec3::forward(), &shooter, 25);
  r.fire({0, 600, 0}, Vec3::forward(), &shooter, 25);
  r.w.step(5);
  EXPECT_EQ(crate.blood, 75);
  EXPECT_EQ(parent.blood, 100);
  EXPECT_EQ(r.count("Impact"), 2) << "a struck collider without a Target still shows the effect";
}

TEST(Bullet, ArmourAtOrAboveTheStrengthStopsTheRoundWithoutDamage) {
  Range r;
  Target& bunker = r.box_target({0, 500, 40}, {4, 4, 4}, "Bunker");
  // Equality is the case under test: 25 against 25 does nothing, so a round must exceed the
  // threshold to hurt.
  bunker.threshold = 25;
  Bullet& b = r.fire({0, 500, 0}, Vec3::forward(), nullptr, 25);
  eng::Ref<eng::GameObject> go = &b.game_object();
  r.w.step(4);
  EXPECT_EQ(bunker.blood, 100);
  EXPECT_FALSE(r.exists(go));
  EXPECT_EQ(r.count("Impact"), 1);
}

TEST(Bullet, OwnChildColliderHidesWhatLiesBehindIt) {
  Range r;
  Target& shooter = r.box_target({0, 500, -100}, {2, 2, 2}, "Shooter");
  eng::BoxCollider& wing = eng::test::static_box(r.w.scene, {0, 500, 5}, {4, 4, 2}, Layers::Hull, "Wing");
  wing.transform().set_parent(&shooter.transform());
  // The wing fills z 4 to 6 and this box z 7 to 9, both inside the round's first 20 m. The strike
  // ends at the nearest collider, the wing, so this box is not found, and after the step the round
  // is past both.
  Target& behind = r.box_target({0, 500, 8}, {4, 4, 2}, "Behind");
  Bullet& b = r.fire({0, 500, 0}, Vec3::forward(), &shooter);
  eng::Ref<eng::GameObject> go = &b.game_object();
  r.w.step(2);
  EXPECT_TRUE(r.exists(go)) << "the strikes on its own wing were ignored";
  EXPECT_EQ(behind.blood, 100);
  EXPECT_EQ(r.count("Impact"), 0);
}

TEST(Bullet, OwnRootColliderStopsTheRoundButDoesNoDamage) {
  Range r;
  // Here the shooter's collider sits on its root object, not on a child like the wing, so the
  // round ends at it.
  Target& shooter = r.box_target({0, 500, 10}, {4, 4, 4}, "Shooter");
  Bullet& b = r.fire({0, 500, 0}, Vec3::forward(), &shooter);
  eng::Ref<eng::GameObject> go = &b.game_object();
  r.w.step(2);
  EXPECT_FALSE(r.exists(go));
  EXPECT_EQ(r.count("Impact"), 1);
  EXPECT_EQ(shooter.blood, 100);
}

TEST(Bullet, AircraftRoundsPassTheirOwnHullAndHitTheTarget) {
  Range r;
  Airplane& a = r.w.player("planes/test/fighter", {0, 300, 0});
  a.SetGearUp();
  a.Body()->set_velocity({0, 0, 100});
  // The near face is 248 m ahead, about 13 steps for a round. How many rounds land is left open,
  // so only some loss is asked for.
  Target& crate = r.box_target({0, 300, 250}, {20, 20, 4});
  r.w.step();
  a.gunOnTouch = true;
  r.w.step(30);
  EXPECT_LT(crate.blood, 100);
  EXPECT_EQ(a.blood, a.fullblood);
}

}  // namespace
