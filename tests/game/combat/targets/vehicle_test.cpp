// Trains and cars: the start, the route with its 20 m switching and wrap, a car's circling and
// weave, the wreck on a hard collision, the loose wreck's drag.
#include <gtest/gtest.h>

#include <cmath>

#include "support/flight_scenes.h"
#include "support/physics_scenes.h"
#include "support/target_scenes.h"
#include "game/record/physics_layers.h"

using namespace flight_test;
using eng::Vec3;
using target_test::car;
using target_test::route;
using target_test::train;

namespace {

// A slick road beyond the world's runway, 2 km wide, its top at y = 0: the rules below are
// the vehicles' own, without the ground's friction.
constexpr Vec3 kOnRoad{-4000, 0, -1500};

// The box is 1 m high with its centre at -0.5, which puts its top at y = 0. It spans z from -2000
// to 2000, so a vehicle at kOnRoad has 3500 m of road ahead.
struct Road : World {
  Road() {
    eng::BoxCollider& road = eng::test::static_box(scene, {-4000, -0.5f, 0}, {2000, 1, 4000}, Layers::Ground, "Road");
    eng::PhysicMaterial slick;
    slick.dynamic_friction = slick.static_friction = 0;
    road.set_material(slick);
  }
};

// Turns the world velocity into the vehicle's own axes and keeps z, so sideways slip is left out
// and reversing gives a negative value.
float forward_speed(const GroundVehicle& v) {
  return v.transform().inverse_transform_direction(v.Body()->velocity()).z;
}

TEST(VehicleStart, ACarStartsAtFortyTimesItsPushATrainFromRest) {
  Road w;
  Car& c = car(w.scene, kOnRoad, 0, 0.5f);
  // 40 m to the side, so that the two vehicles do not touch while they run in parallel.
  Train& t = train(w.scene, kOnRoad + Vec3{40, 0, 0}, 0, 0.5f);
  w.step();
  EXPECT_NEAR(forward_speed(c), 20, 0.7f);
  EXPECT_NEAR(forward_speed(t), 0.5f, 0.05f) << "half a metre a second more each step";
  std::vector<float> gains;
  for (int k = 0; k < 3; ++k) {
    const float before = forward_speed(t);
    w.step();
    gains.push_back(forward_speed(t) - before);
  }
  for (float g : gains) EXPECT_NEAR(g, 0.5f, 0.05f);
  // 1500 steps are 30 s. The next 50, one more second, may then change the speed by no more than
  // 0.01.
  w.step(1500);
  const float top = forward_speed(t);
  w.step(50);
  EXPECT_NEAR(forward_speed(t), top, 0.01f) << "until its drag balances the push";
}

TEST(VehicleRoute, TakesEachPointWithin20mAndWrapsToTheFirst) {
  struct Case {
    const char* what;
    bool isCar;
  } cases[] = {{"a train", false}, {"a car", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road w;
    // A closed diamond with sides of about 721 m, from 400 m across and 600 m along. The start
    // lies 500 m short of the first point and faces it.
    RouteMesh& r = route(w.scene, {{-4000, 0, -1000}, {-4400, 0, -400}, {-4000, 0, 200}, {-3600, 0, -400}});
    GroundVehicle& v = c.isCar ? static_cast<GroundVehicle&>(car(w.scene, kOnRoad, 0, 0.25f, &r))
                               : static_cast<GroundVehicle&>(train(w.scene, kOnRoad, 0, 0.25f, &r));
    v.steer = 20;  // tight enough to turn within the 20 m
    std::vector<int> order{v.AI_index};
    // Six entries are the starting index and five switches, enough to see the wrap from 3 to 0 and
    // the route going on. The step limit ends a run that gets stuck.
    for (int k = 0; k < 40000 && order.size() < 6; ++k) {
      const int heading_for = v.AI_index;
      // Taken before the step, because the index may change during it. The extra 1 m in the check
      // covers the movement within that step.
      const float d = Vec3::distance(v.transform().position(), v.AICenter(heading_for));
      w.step();
      if (v.AI_index != heading_for) {
        order.push_back(v.AI_index);
        EXPECT_LT(d, 20 + 1) << "point " << heading_for;
      }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  }
}

TEST(VehicleRoute, SteersAtItsTargetBeforeItsRoute) {
  Road w;
  RouteMesh& r = route(w.scene, {{-4000, 0, 1000}, {-3900, 0, 1000}});
  Car& c = car(w.scene, kOnRoad, 0, 0.25f, &r);
  eng::GameObject& goal = w.scene.create_object("Goal");
  goal.transform().set_position(kOnRoad + Vec3{-600, 0, 0});  // due west
  c.target = &goal.transform();
  // The smallest distance is kept because the car does not have to be near its goal at the end of
  // the run; it may have driven past.
  float nearest = 1e9f;
  for (int k = 0; k < 3000; ++k) {
    w.step();
    nearest = std::min(nearest, Vec3::distance(c.transform().position(), goal.transform().position()));
  }
  EXPECT_LT(nearest, 30) << "it drove to its target";
  // The route's points lie 2500 m ahead while the goal is 600 m to the side, so the index stays at
  // 0 as long as the target has priority.
  EXPECT_EQ(c.AI_index, 0) << "the route waits";
}

TEST(CarCircling, TurnsSteadilyAndWithASineWeavesThroughZeroAndBack) {
  auto yaw_rates = [](float sine) {
    Road w;
    w.gc->frame_i = 0;
    Car& c = car(w.scene, kOnRoad + Vec3{0, 0, 1000}, 0, 0.1f);
    c.steer = 0.5f;
    c.sine = sine;
    std::vector<float> rates;
    for (int k = 0; k < 400; ++k) {
      w.step();
      // Takes the last step of each block of 20, which gives 20 samples from 400 steps.
      if (k % 20 == 19) rates.push_back(c.Body()->angular_velocity().y);
    }
    return rates;
  };
  const std::vector<float> steady = yaw_rates(0);
  // Skips the first five samples, 100 steps or 2 s, in which the turn is still building up.
  for (size_t i = 5; i < steady.size(); ++i) {
    EXPECT_GT(steady[i], 0.05f) << "turning right all along";
    EXPECT_NEAR(steady[i], steady.back(), 0.02f) << "at one rate";
  }
  const std::vector<float> weave = yaw_rates(1);
  bool left = false, right = false;
  // The conditional picks the flag to update, and the right side says whether the rate counts. A
  // rate between -0.02 and 0.02 picks right but adds false, so a nearly straight course sets
  // neither flag.
  for (float r : weave) (r < -0.02f ? left : right) |= std::fabs(r) > 0.02f;
  EXPECT_TRUE(left && right) << "the turn swings through zero and reverses";
}

// The part along the contact normal can decide by itself: 14 into the wall leaves the car whole at
// a total of 59, the root of 14² + 57.3², while 16 wrecks it at a total of only 16.8.
TEST(CarWreck, AHardCollisionWrecksItASoftOneDoesNot) {
  struct Case {
    const char* what;
    Vec3 relative, normal;
    bool wrecked;
  } cases[] = {
      {"head-on at a closing speed of 61", {0, 0, 61}, {0, 0, -1}, true},
      {"grazing a wall at 40, 10 into it", {-10, 0, 38.73f}, {1, 0, 0}, false},
      {"slow but 16 into a wall", {-16, 0, 5}, {1, 0, 0}, true},
      {"59 along a wall, 14 into it", {-14, 0, 57.3f}, {1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road w;
    Car& v = car(w.scene, kOnRoad, 0, 0.5f);
    w.step();
    eng::Collision hit;
    hit.relative_velocity = c.relative;
    // The collision is made up by hand, and nothing really touches the car. It needs one contact
    // to carry the normal.
    hit.contacts.push_back({});
    hit.contacts[0].normal = c.normal;
    v.on_collision_enter(hit);
    EXPECT_EQ(v.isDead, c.wrecked);
  }
}

TEST(CarWreck, DrivenIntoAWallItIsWreckedAndLiesLoose) {
  Road w;
  Car& c = car(w.scene, kOnRoad, 0, 0.75f);  // 30 m/s
  c.fullblood = c.blood = 100;
  eng::test::static_box(w.scene, kOnRoad + Vec3{0, 3, 60}, {30, 6, 2}, 0, "Wall");
  // At 30 m/s the wall 60 m away is about 100 steps off, so 200 leave a margin. The loop stops at
  // the wreck, before the looser drag is read one step later.
  for (int k = 0; k < 200 && !c.isDead; ++k) w.step();
  ASSERT_TRUE(c.isDead);
  w.step();
  EXPECT_EQ(c.Body()->drag(), 0.2f);
  EXPECT_EQ(c.Body()->angular_drag(), 0.1f);
  Train& t = train(w.scene, kOnRoad + Vec3{100, 0, 0});
  w.step();
  // Destroyed directly, without a collision. The train's loose drag is 0.1 where the car's is 0.2;
  // the angular drag is the same.
  t.Explode();
  w.step();
  EXPECT_EQ(t.Body()->drag(), 0.1f);
  EXPECT_EQ(t.Body()->angular_drag(), 0.1f);
}

}  // namespace
