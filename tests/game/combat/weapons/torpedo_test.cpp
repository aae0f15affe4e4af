// Torpedoes: the fall into the sea, the spring toward the surface and the levelling, the run,
// the contact explosion, the follow camera.
#include <gtest/gtest.h>

#include "game/combat/weapons/secondary_weapons.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Runs torpedoes in a simulated world to check the fall into the sea, the run below the surface,
// what sets them off and how long they last. drop spawns one with a given velocity; a test then
// either lets it fall in by itself or sets inWater by hand to begin with the run. The shooter,
// strength and water flag are set before the first step, so that the whole run uses them. Where a
// torpedo is expected to vanish, its instance id is taken first and exists looks that up, because
// the Torpedo& must not be used after its object is gone.
Torpedo& drop(World& w, Vec3 at, Vec3 velocity, eng::Quat rotation = {}) {
  Torpedo* t = w.instantiate("weapons/torpedo", at, rotation).get_component<Torpedo>();
  t->get_component<eng::Rigidbody>()->set_velocity(velocity);
  return *t;
}

eng::Rigidbody& body(Torpedo& t) { return *t.get_component<eng::Rigidbody>(); }

// Searches the live torpedoes instead of keeping a pointer, so it can be asked after the torpedo
// is destroyed.
bool exists(World& w, uint64_t id) {
  for (Torpedo* t : w.scene.find_objects_of_type<Torpedo>())
    if (t->instance_id() == id) return true;
  return false;
}

// The box is 10 m high and centred on the given point, so at sea level it reaches 5 m down, below
// the 2 m or so at which a torpedo runs.
Target& hull(World& w, Vec3 at, const char* name = "Hull") {
  eng::BoxCollider& box = eng::test::static_box(w.scene, at, {14, 10, 80}, 0, name);
  Target* t = box.game_object().add_component<Target>();
  t->type = 1;
  t->fullblood = t->blood = 2000;
  return *t;
}

TEST(TorpedoWater, EntersTheSeaThenRunsLevelNearTheSurface) {
  World w;
  Torpedo& t = drop(w, {500, 25, -1500}, {0, 0, 60}, eng::Quat::euler(12, 0, 0));  // nose down a little
  // A fall of 25 m takes a little over 2 s, some 115 steps, so 200 is a limit that only a torpedo
  // missing the sea would reach.
  int k = 0;
  while (!t.inWater && k++ < 200) w.step();
  ASSERT_TRUE(t.inWater);
  EXPECT_LT(t.transform().position().y, 0.5f) << "put on the surface";
  EXPECT_NEAR(t.wpv.y, 0, 1e-6f);
  EXPECT_NEAR(t.wpv.x, 500, 1) << "where it entered";
  EXPECT_EQ(body(t).drag(), 2);
  EXPECT_EQ(body(t).angular_drag(), 2);
  EXPECT_FALSE(t.exploded) << "the sea is not a thing to explode on";
  w.step(300);
  const float y = t.transform().position().y;
  EXPECT_LT(y, -1) << "it runs under the surface";
  EXPECT_GT(y, -3) << "held up by the spring against its weight (about 2 m down)";
  EXPECT_GT(Vec3::dot(t.transform().up(), Vec3::up()), 0.999f) << "levelled";
  const Vec3 v = body(t).velocity();
  // Each step adds 1.25 m/s and then drag 2 over 0.02 s takes 4 percent, so the speed settles
  // where v = (v + 1.25) * 0.96, which is 30 m/s. The 300 steps give it time to get there.
  EXPECT_NEAR(v.z, 1.25f * (1 - 2 * 0.02f) / (2 * 0.02f), 1) << "its motor against the water's drag";
  EXPECT_NEAR(v.y, 0, 0.2f);
}

TEST(TorpedoWater, TheSpringPullsTowardTheSurfaceAlongItsUpAxis) {
  struct Case {
    float height, pull;
  } cases[] = {{-2, 0.2f}, {2, -0.2f}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    World w;
    Torpedo& t = drop(w, {500, c.height, 0}, {});
    t.inWater = true;
    // Called directly, not through w.step, so the physics cannot move the torpedo before its
    // forces are read.
    t.fixed_update();
    EXPECT_NEAR(t.addForce.y, c.pull, 1e-6f);
    EXPECT_EQ(t.levelTorq, Vec3{}) << "a level torpedo needs no righting";
  }
  World w;
  Torpedo& rolled = drop(w, {500, -2, 0}, {}, eng::Quat::euler(0, 0, 30));
  rolled.inWater = true;
  rolled.fixed_update();
  // The cross product of its own up and the world's gives the axis that turns one into the other,
  // and its length is the sine of the angle: 0.5 for 30 degrees, zero when level.
  const Vec3 expected = Vec3::cross(rolled.transform().up(), Vec3::up());
  EXPECT_NEAR(Vec3::distance(rolled.levelTorq, expected), 0, 1e-6f);
  EXPECT_GT(rolled.levelTorq.magnitude(), 0.49f) << "a 30-degree roll is righted";
}

TEST(TorpedoStrike, ExplodesOnTheFirstSolidThingItTouches) {
  struct Case {
    const char* what;
    bool target;  // the thing it runs into carries a Target
  } cases[] = {{"a ship's hull takes its strength", true}, {"a rock without a target: no damage", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Airplane& own = w.computer("planes/test/fighter", {500, 30, -400});
    Target* ship = nullptr;
    if (c.target) {
      ship = &hull(w, {500, 0, 0});
    } else {
      eng::test::static_box(w.scene, {500, 0, 0}, {14, 10, 80}, 9, "Rock");
    }
    // The near face is at z = -40, 160 m away: 267 steps even at the starting 30 m/s, within the
    // limit of 300. The hull is left with 2000 - 1500 = 500.
    Torpedo& t = drop(w, {500, -2, -200}, {0, 0, 30});
    t.self = &own;
    t.strength = 1500;
    t.inWater = true;
    const uint64_t id = t.instance_id();
    int k = 0;
    while (exists(w, id) && k++ < 300) w.step();
    EXPECT_FALSE(exists(w, id)) << "gone with its explosion";
    EXPECT_NE(w.scene.find("TorpedoBurst"), nullptr);
    if (ship) {
      EXPECT_EQ(ship->blood, 500);
    }
    EXPECT_EQ(own.blood, own.fullblood);
  }
}

// The hull of every ship but a patrol boat (which draws too little water) reaches down to where
// a torpedo runs, some 2 m under the sea: one run at her beam strikes her.
TEST(TorpedoStrike, ShipsAreStruckAtTheDepthATorpedoRuns) {
  for (const char* ship : {"ships/battleship", "ships/cargo_ship", "ships/carrier", "ships/cruiser", "ships/destroyer"}) {
    SCOPED_TRACE(ship);
    World w;
    Airplane& own = w.computer("planes/test/fighter", {500, 30, -400});
    // Turned 90 degrees, she lies across the torpedo's path and shows it her side.
    Target& target = *w.instantiate(ship, {500, 0, 0}, eng::Quat::euler(0, 90, 0)).get_component<Target>();
    w.step();
    Torpedo& t = drop(w, {500, -2, -150}, {0, 0, 30});
    t.self = &own;
    t.strength = 300;
    t.inWater = true;
    // Read after the first step, so that nothing this step does to her blood is taken for damage.
    const int before = target.blood;
    w.step(300);
    EXPECT_LT(target.blood, before) << "the torpedo passed under her";
  }
}

TEST(TorpedoStrike, RunsOnThroughItsOwnAircraftAndThroughVolumes) {
  World w;
  Airplane& own = w.computer("planes/test/fighter", {500, -1, 0});
  // Without gravity the aircraft does not sink out of the torpedo's path.
  own.Body()->set_use_gravity(false);
  eng::BoxCollider& area = eng::test::static_box(w.scene, {500, 0, 60}, {200, 200, 40}, 0, "Bound");
  area.set_is_trigger(true);
  Torpedo& t = drop(w, {500, -1, -20}, {0, 0, 30});
  t.self = &own;
  t.inWater = true;
  w.step(10);  // through the aircraft
  EXPECT_FALSE(t.exploded);
  w.step(100);  // through the volume
  EXPECT_FALSE(t.exploded);
  // The volume ends at z = 80, so beyond 100 the torpedo has left it behind.
  EXPECT_GT(t.transform().position().z, 100);
}

TEST(TorpedoLife, RemovedAfter900StepsWhenItNeverStrikes) {
  World w;
  Torpedo& t = drop(w, {500, -2, -1900}, {});
  t.inWater = true;
  t.transform().set_rotation(eng::Quat::euler(0, 90, 0));  // along the coast, away from everything
  const uint64_t id = t.instance_id();
  w.step(900);
  EXPECT_TRUE(exists(w, id));
  w.step();
  EXPECT_FALSE(exists(w, id));
}

TEST(TorpedoCamera, ThePlayersTorpedoIsFollowedForEightSeconds) {
  World w;
  Airplane& player = w.player("planes/test/fighter", {500, 60, 0});
  Torpedo& t = drop(w, {500, 55, 0}, {});
  // Must be set before the single step, since the camera is expected to follow by the end of it.
  t.self = &player;
  w.step();
  EXPECT_EQ(w.cam->bomb.get(), &t.transform());
  EXPECT_FALSE(w.cam->CamSet);
  EXPECT_EQ(w.cam->TargetCamCount, 8);
}

}  // namespace
