// The landing gear in the physics world: suspension, touch-down, the hard-landing rule, the
// animated toggle and the ground brake.
#include <gtest/gtest.h>

#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Here the aircraft is stepped in the physics world and the tests watch what the wheels do to it.
// They cover the compression of a parked gear, the speed check at touch-down, the sequence of gear
// states with the colliders that go with them, and the braking of an idle aircraft. Controls are
// set before a step and the results read after it, as the aircraft acts on its controls only
// within the step.
TEST(Suspension, ParkedWheelsCompressAndTheModelsFollow) {
  World w;
  Airplane& a = w.parked_player();
  EXPECT_FALSE(a.isDead);
  EXPECT_TRUE(a.grounded) << "the tail wheel (the third) stands on the ground";
  EXPECT_EQ(a.touchDown, 29);
  ASSERT_EQ(a.susPosition.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    // susPosition is negative under load, while the collider's compression, the rise of the wheel
    // model and susSum, the mean of the three, are positive.
    EXPECT_LT(a.susPosition[k], -0.01f) << "wheel " << k << " carries weight";
    EXPECT_NEAR(a.wCollider[k]->compression(), -a.susPosition[k], 1e-3f);
    EXPECT_NEAR(a.wheel[k]->local_position().y, -a.susPosition[k], 1e-5f) << "the model rises by the compression";
  }
  EXPECT_NEAR(a.susSum, -(a.susPosition[0] + a.susPosition[1] + a.susPosition[2]) / 3, 1e-5f);
  EXPECT_GT(a.transform().position().y, 1.0f) << "standing on the runway is not ditching";
  a.SetGearUp();
  // Raising the gear clears the compression and puts the models back, so no offset is carried into
  // flight.
  for (float s : a.susPosition) EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(a.wheel[0]->local_position(), Vec3{});
}

struct Landing {
  bool exploded;
  bool smoke;
};

// A level fighter with its gear down meets the runway at `knots` (no lift, no drag, idle
// throttle, so the speed along the nose holds until the wheels touch).
Landing touch_down_at(float knots) {
  World w;
  Airplane& a = w.player("planes/test/fighter", {-1500, 2.0f, 0});
  a.SetGearDown();
  a.aeroFlap = 0;
  w.step();
  a.Body()->set_drag(0);
  // The extra half knot keeps the truncated reading on the wanted number: 140.5 / 1.94 = 72.4 m/s,
  // which reads back as 140 even after a small rounding error.
  a.Body()->set_velocity({0, -1, (knots + 0.5f) / 1.94f});
  bool touched = false;
  int knots_before = 0;
  // The limit of 60 steps ends the loop should the wheels never touch; the check after it then
  // fails.
  for (int k = 0; k < 60 && !touched; ++k) {
    knots_before = a.knots;  // the touch-down check reads the speed of the step before
    w.step();
    touched = a.touchDown == 29;
  }
  EXPECT_TRUE(touched);
  EXPECT_EQ(knots_before, static_cast<int>(knots));
  bool smoke = a.thisExplosion && a.thisExplosion->name == "TireSmoke";
  return {a.isDead, smoke};
}

// The limit itself is still a good landing: 140 survives with smoke and 141 does not.
TEST(TouchDown, FasterThan140KnotsDestroysTheAircraft) {
  Landing at140 = touch_down_at(140);
  EXPECT_FALSE(at140.exploded);
  EXPECT_TRUE(at140.smoke) << "tyre smoke above 20 knots";
  Landing at141 = touch_down_at(141);
  EXPECT_TRUE(at141.exploded);
}

TEST(GearToggle, RequestsWhileMovingAreDropped) {
  World w;
  Airplane& a = w.player("planes/test/fighter", {0, 400, 0});
  a.SetGearUp();
  a.Body()->set_velocity({0, 0, 90});
  a.control.throttle = 0.6f;
  w.step();
  a.control.gearMove = true;
  w.step();
  EXPECT_EQ(a.gearState, -2);
  EXPECT_FALSE(a.control.gearMove) << "a request lasts one step";
  EXPECT_TRUE(a.anim->is_playing());
  // The wheel layer and the hulls change as the movement starts, not when it ends; the same holds
  // for raising below.
  EXPECT_EQ(a.wCollider[0]->game_object().layer(), Layers::ExtendedWheels);
  EXPECT_TRUE(a.collisions[2]->enabled());
  // The step that started the movement is counted too.
  int steps = 1;
  while (a.gearState == -2 && steps < 500) {
    a.control.gearMove = true;  // dropped while the gear moves
    w.step();
    ++steps;
  }
  EXPECT_EQ(a.gearState, 2);
  EXPECT_NEAR(steps, 91, 2) << "the 1.8 s clip";
  a.control.gearMove = true;
  w.step();
  EXPECT_EQ(a.gearState, -1);
  EXPECT_FALSE(a.grounded);
  EXPECT_EQ(a.wCollider[0]->game_object().layer(), Layers::RetractedWheels);
  EXPECT_TRUE(a.collisions[0]->enabled());
  EXPECT_FALSE(a.collisions[2]->enabled());
  EXPECT_EQ(a.Body()->center_of_mass(), a.CoM);
}

TEST(GroundBrake, ParkedAircraftSlowsByFiveHundredthsThenStops) {
  World w;
  Airplane& a = w.parked_player();
  a.Body()->set_drag(0);
  a.control.throttle = 0;
  a.Body()->set_velocity(a.transform().forward() * 3.0f);
  w.step();
  float last = a.Body()->velocity().magnitude();
  int below_half = -1;
  for (int k = 0; k < 200; ++k) {
    w.step();
    float v = a.Body()->velocity().magnitude();
    // Only pairs well above 0.5 m/s are compared, since below that the brake takes the whole speed
    // at once instead of 0.05 a step.
    if (last > 0.6f && v > 0.6f) {
      EXPECT_NEAR(last - v, 0.05f, 0.02f) << "step " << k;
    }
    if (below_half < 0 && v < 0.5f) below_half = k;
    last = v;
  }
  // From 3 m/s down to 0.5 at 0.05 a step takes about 50 steps; the bounds leave room for the
  // wheels' own effect.
  EXPECT_GT(below_half, 40);
  EXPECT_LT(below_half, 70);
  EXPECT_LT(last, 0.02f) << "stopped, and it stays so";
}

}  // namespace
