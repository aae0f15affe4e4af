// Ships: the start at cruising speed, the route and its wrap, the drift and buoyancy rules, the
// decorative guns, sinking with the fading wake and the removal, held-still ships, guns mounted
// on a ship.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/combat/weapons/anti_air.h"
#include "game/combat/weapons/bullet.h"
#include "engine/math/random.h"
#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"
#include "support/target_scenes.h"

using namespace flight_test;
using eng::Vec3;
using target_test::route;
using target_test::ship;

namespace {

Vec3 velocity(const TargetShip& s) { return s.Body()->velocity(); }

// Searches by id because a removed ship's reference must not be read; the caller saves the id
// while the ship still lives.
bool exists(World& w, uint64_t id) {
  for (TargetShip* s : w.scene.find_objects_of_type<TargetShip>())
    if (s->instance_id() == id) return true;
  return false;
}

// The cases stay within one count of the valid range: -1 of 4 gives 3, 5 of 4 gives 1, and -4 of 4
// gives 0.
TEST(ShipRoute, CircleIndexWrapsOneStepOutOfRange) {
  struct Case {
    int index, count, wrapped;
  } cases[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 0}, {5, 4, 1}, {-1, 4, 3}, {-4, 4, 0}};
  for (const Case& c : cases) EXPECT_EQ(CircleIndex(c.index, c.count), c.wrapped) << c.index << " of " << c.count;
}

TEST(ShipRoute, RouteVerticesStandForWorldPointsWithTheirAxesSwapped) {
  World w;
  RouteMesh& r = *w.scene.create_object("Route").add_component<RouteMesh>();
  r.vertices = {{10, 20, 3}, {-5, 0, 0}};
  EXPECT_EQ(r.point(0), (Vec3{-10, 3, 20})) << "vertex (x, y, z) is the world point (-x, z, y)";
  EXPECT_EQ(r.point(1), (Vec3{5, 0, 0}));
  EXPECT_EQ(r.point(2), r.point(0)) << "an index past the end wraps, whatever its size";
}

TEST(ShipSailing, StartsAtFortyTimesItsThrustAlongTheBow) {
  World w;
  // Heading 90 points the bow along +x, and thrust 0.5 times 40 gives the 20 m/s expected below.
  TargetShip& s = ship(w.scene, {500, 0, 0}, 90, 0.5f);
  w.step();
  const Vec3 v = velocity(s);
  EXPECT_NEAR(v.x, 20, 0.6f) << "20 m/s along its bow (east), give or take one step's thrust and drag";
  EXPECT_NEAR(v.z, 0, 1e-3f);
}

TEST(ShipSailing, FollowsItsRoutePassingEachPointWithin50mAndWrapsToTheFirst) {
  World w;
  // A square 1200 m on a side in the open sea east of the coast.
  RouteMesh& r = route(w.scene, {{800, 0, 0}, {800, 0, 1200}, {2000, 0, 1200}, {2000, 0, 0}});
  // Beside the seaward edge of the world's sea, so the whole square is sea.
  eng::BoxCollider& sea = eng::test::static_box(w.scene, {2000, -0.5f, 0}, {8000, 1, 8000}, Layers::Water, "Open");
  // The box's top is at y = 0 (-0.5 plus half its 1 m height), and it reaches from x = -2000 to
  // 6000, well past the square's far side.
  sea.game_object().tag = "water";
  // Starts 600 m short of the first point and already facing it, so index 0 is the first leg.
  TargetShip& s = ship(w.scene, {800, 0, -600}, 0, 0.5f, &r);
  std::vector<int> order{s.AI_index};
  // Six entries mean five points taken, about 600 + 4 * 1200 = 5400 m. At 20 m/s that is some
  // 13500 steps, so the cap leaves more than twice the time needed.
  for (int k = 0; k < 30000 && order.size() < 6; ++k) {
    const int heading_for = s.AI_index;
    // Measured before the step, because the step both moves the ship and may advance AI_index. The
    // extra metre allowed below covers that one step's travel, about 0.4 m at 20 m/s.
    const float d = Vec3::distance(s.transform().position(), s.AICenter(heading_for));
    w.step();
    if (s.AI_index != heading_for) {
      order.push_back(s.AI_index);
      EXPECT_LT(d, 50 + 1) << "taken within 50 m of point " << heading_for;
    }
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1})) << "after the last point, the first again";
  EXPECT_EQ(s.AI_count, 4);
}

TEST(ShipSailing, WithoutARouteItKeepsItsHeadingAndLosesItsDrift) {
  World w;
  TargetShip& s = ship(w.scene, {800, 0, 0}, 30, 0.5f);
  w.step();
  s.Body()->set_velocity(velocity(s) + s.transform().right() * 8);  // pushed sideways
  // Kept from before the long run; a dot product above 0.9999 at the end means the heading has
  // turned by less than about 0.8 degrees.
  const Vec3 bow = s.transform().forward();
  w.step(2);
  // In the ship's own axes x is the sideways part, so the 8 m/s push shows there whatever the
  // heading.
  const Vec3 rel = s.transform().inverse_transform_direction(velocity(s));
  EXPECT_NEAR(rel.x, 0, 0.05f) << "the drift is gone";
  w.step(500);
  EXPECT_GT(Vec3::dot(s.transform().forward(), bow), 0.9999f);
}

TEST(ShipSailing, BuoyancyHoldsItAtTheSurfaceAndUpright) {
  struct Case {
    const char* what;
    float y, roll;
  } cases[] = {{"dropped 4 m high", 4, 0}, {"pushed 4 m under", -4, 0}, {"heeled 20 degrees", 0, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // No thrust, so only floating moves the ship. It gets 1500 steps, 30 s, to settle.
    TargetShip& s = ship(w.scene, {800, c.y, 0}, 0, 0);
    s.transform().set_rotation(eng::Quat::euler(0, 0, c.roll));
    w.step(1500);
    EXPECT_NEAR(s.transform().position().y, 0, 0.05f);
    EXPECT_GT(Vec3::dot(s.transform().up(), Vec3::up()), 0.999f);
  }
}

TEST(ShipGuns, ASingleMuzzleFlashesEvery20To145StepsFirst6To61AfterTheStart) {
  World w;
  TargetShip& s = ship(w.scene, {800, 0, 0}, 0, 0);
  eng::GameObject& muzzle = w.scene.create_object("Muzzle", &s.transform());
  s.canons = {&muzzle.transform()};
  std::vector<int> at;
  for (int k = 1; k <= 3000; ++k) {
    const int before = s.broadsides;
    w.step();
    // Records step numbers counted from 1, so at[0] is the delay after the start and differences
    // between neighbours are the gaps.
    if (s.broadsides != before) at.push_back(k);
  }
  // Even the slowest timing passes: a first flash at step 61 leaves 2939 steps, room for 20 more
  // gaps of 145.
  ASSERT_GE(at.size(), 20u);
  EXPECT_GE(at[0], 6);
  EXPECT_LE(at[0], 61);
  std::set<int> gaps;
  for (size_t i = 1; i < at.size(); ++i) {
    EXPECT_GE(at[i] - at[i - 1], 20);
    EXPECT_LE(at[i] - at[i - 1], 145);
    gaps.insert(at[i] - at[i - 1]);
  }
  EXPECT_GT(gaps.size(), 3u) << "the gaps vary with the noise";
  s.Explode();
  const int after = s.broadsides;
  w.step(300);
  EXPECT_EQ(s.broadsides, after) << "a destroyed ship's guns stop";
}

TEST(ShipGuns, AWaveShipsGapsComeFromTheSeededGenerator) {
  auto first_gaps = [](uint64_t seed) {
    World w;
    // Seeded after the World is built, so that nothing drawn during its construction can shift the
    // sequence the ships get.
    eng::random().seed_with(seed);
    std::vector<int> firsts;
    for (int n = 0; n < 3; ++n) {
      eng::GameObject& go = w.scene.create_object("WaveShip");
      go.add_component<eng::Rigidbody>()->set_use_gravity(false);
      WaveShip* s = go.add_component<WaveShip>();
      s->canons = {&w.scene.create_object("Muzzle", &go.transform()).transform()};
    }
    w.step();  // every ship starts in the same step
    // The two runs are compared element by element, so this relies on the search returning the
    // ships in the same order each time.
    for (WaveShip* s : w.scene.find_objects_of_type<WaveShip>()) firsts.push_back(s->randCount);
    return firsts;
  };
  const std::vector<int> a = first_gaps(7);
  EXPECT_EQ(a, first_gaps(7)) << "the same seed, the same broadsides";
  // Two equal gaps are allowed; only all three matching fails.
  EXPECT_FALSE(a[0] == a[1] && a[1] == a[2]) << "a wave's ships do not all fire in one step";
  for (int g : a) {
    EXPECT_GE(g, 4);
    EXPECT_LE(g, 59);
  }
}

TEST(ShipSinking, TiltsSinksFadesItsWakeIn500StepsAndGoes40sLater) {
  World w;
  TargetShip& s = ship(w.scene, {800, 0, 0}, 0, 0.5f);
  w.step(50);
  // Saved now, since the ship is gone by the last check.
  const uint64_t id = s.instance_id();
  s.Hit(5000, nullptr);
  ASSERT_TRUE(s.isDead);
  for (int k = 1; k <= 500; ++k) {
    w.step();
    if (k == 250) {
      // Alpha falls evenly from 1 over 500 steps, 0.002 a step, so half is left at step 250.
      EXPECT_NEAR(s.alpha, 0.5f, 1e-3f);
    }
  }
  EXPECT_NEAR(s.alpha, 0, 1e-5f) << "the wake is gone 500 steps on";
  EXPECT_LT(s.transform().position().y, -5) << "sinking";
  EXPECT_GT(Vec3::angle(s.transform().up(), Vec3::up()), 5) << "it goes down tilted";
  // Brings the count to 1998 steps since the hit, just short of the 2000 that make 40 s at 0.02 s
  // each. The three steps after it cross that mark.
  w.step(2000 - 500 - 2);
  EXPECT_TRUE(exists(w, id));
  w.step(3);
  EXPECT_FALSE(exists(w, id)) << "removed 40 s after its end";
}

TEST(ShipHeldStill, NeitherHitsNorCollisionsMoveItUntilItIsDestroyed) {
  World w;
  TargetShip& s = ship(w.scene, {800, 0, 0}, 0, 0);
  // Set before the first step, so the ship is held from its start.
  s.isKinematic = true;
  eng::GameObject& muzzle = w.scene.create_object("Muzzle", &s.transform());
  s.canons = {&muzzle.transform()};
  // A heavy crate dropped on its deck, and hits.
  eng::test::box_body(w.scene, {800, 12, 0}, {4, 4, 4}, 50000);
  for (int k = 0; k < 300; ++k) {
    // Thirty hits of 10 in all, the first before any step has run; the ship has to survive them to
    // be still held at the checks below.
    if (k % 10 == 0) s.Hit(10, nullptr);
    w.step();
  }
  EXPECT_EQ(s.transform().position(), (Vec3{800, 0, 0}));
  EXPECT_TRUE(s.Body()->is_kinematic());
  EXPECT_GT(s.broadsides, 0) << "its guns fire all the same";
  // Destruction must release the body, or the ship would hang at the surface instead of sinking.
  s.Explode();
  w.step(200);
  EXPECT_FALSE(s.Body()->is_kinematic()) << "it floats now, and sinks";
  EXPECT_LT(s.transform().position().y, -1);
}

TEST(ShipAntiAir, ItsGunsFireWhileItLivesAndFallSilentWhenItDies) {
  World w;
  TargetShip& s = ship(w.scene, {800, 0, 0}, 0, 0);
  s.isTurret = true;
  eng::GameObject& drone = w.scene.create_object("Drone");
  drone.transform().set_position({800, 300, 200});
  eng::Rigidbody* rb = drone.add_component<eng::Rigidbody>();
  // Without gravity the drone stays where it was put, about 350 m from the gun.
  rb->set_use_gravity(false);
  drone.add_component<Target>();
  // Made as a child of the ship, which is how the gun comes to have it as host, before any step
  // has run.
  eng::GameObject& gun = w.scene.instantiate(load("targets/parts/ship_aa_gun"), {800, 8, 10}, {}, &s.transform());
  AntiAir& aa = *gun.get_component<AntiAir>();
  ASSERT_EQ(aa.self.get(), &s) << "the ship is its host";
  aa.enemy = &drone.transform();
  // Collects the ids of the rounds now in the scene. Once the old ones have expired, an empty set
  // means the gun has fired nothing since.
  auto rounds = [&] {
    std::set<uint64_t> ids;
    for (Bullet* b : w.scene.find_objects_of_type<Bullet>()) ids.insert(b->instance_id());
    return ids;
  };
  w.step(20);
  EXPECT_FALSE(rounds().empty()) << "in range: it fires";
  s.Explode();
  w.step(40);  // long enough for every round in the air to be gone
  EXPECT_TRUE(rounds().empty()) << "no round has left since";
  EXPECT_FALSE(aa.gunOnLast);
}

}  // namespace
