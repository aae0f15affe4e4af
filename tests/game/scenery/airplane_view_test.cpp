// An aircraft's picture each rendered frame: control surfaces, the shadow and the vapour trails.
#include <gtest/gtest.h>

#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

struct Frame {
  World w;
  Airplane& a = w.player("planes/test/fighter", {-300, 150, 0});
  AirplaneView& v = view_of(a);
  Frame() {
    // The world is declared before the aircraft and its view because their initialisers use it.
    // Gear up and 100 m/s put the aircraft in clean flight before the first step.
    a.SetGearUp();
    a.Body()->set_velocity({0, 0, 100});
    w.step();
  }
  void frame(float dt) { w.frame(dt); }
};

TEST(AirplaneView, ControlSurfacesFollowTheStick) {
  Frame f;
  f.a.control.joystick = {0.5f, -0.25f, 0.2f};
  // Two seconds of frames let the surfaces settle. Full stick is 60 degrees, so 0.5 gives 30,
  // -0.25 gives -15, and 0.2 gives -12 on the rudder, whose sign is reversed.
  for (int k = 0; k < 100; ++k) f.frame(0.02f);
  EXPECT_NEAR(f.v.localE.x, 30, 0.01f);
  EXPECT_NEAR(f.v.localE.y, -15, 0.01f);
  // Euler angles may be reported as 345 instead of -15; delta_angle from zero brings them back to
  // a signed value.
  auto angle = [](eng::Transform* t, int axis) { return eng::mathf::delta_angle(0, t->local_euler_angles()[axis]); };
  EXPECT_NEAR(angle(f.v.AroneL.get(), 1), 30, 0.05f);
  // The two sides deflect in opposite directions for the same stick input.
  EXPECT_NEAR(angle(f.v.AroneR.get(), 1), -30, 0.05f);
  EXPECT_NEAR(angle(f.v.Vator.get(), 1), -15, 0.05f);
  EXPECT_NEAR(angle(f.v.Rudder.get(), 2), -12, 0.05f);
}

TEST(AirplaneView, TheShadowLiesBelowAndHidesHighUp) {
  Frame f;
  f.frame(0.02f);
  eng::Transform& s = *f.v.shadow;
  Vec3 p = f.a.transform().position();
  EXPECT_NEAR(s.position().x, p.x, 1e-3f);
  EXPECT_NEAR(s.position().y, 0, 1e-3f) << "on the runway";
  EXPECT_NEAR(Vec3::dot(s.forward(), Vec3::up()), 1, 1e-4f) << "facing along the ground's normal";
  EXPECT_TRUE(s.game_object().active_self());
  f.a.transform().set_position({-300, 400, 0});
  // The move from 150 m to 400 m crosses the height limit; a step and a frame follow before the
  // shadow is checked again.
  f.w.step();
  f.frame(0.02f);
  EXPECT_FALSE(s.game_object().active_self()) << "above 200 m";
}

TEST(AirplaneView, TrailsFadeWithManoeuvresAndVanishWithTheAircraft) {
  Frame f;
  // The lines below dereference this material, so the test ends here without it.
  ASSERT_TRUE(f.v.trailMat);
  f.a.Body()->set_angular_velocity({2, 0, 0});
  f.w.step();
  f.frame(0.02f);
  float strong = f.v.trailMat->color().a;
  EXPECT_GT(strong, 0.5f) << "a hard pull at speed";
  EXPECT_EQ(f.v.TrailStrength(), strong);
  f.a.Explode();
  f.w.step();
  f.frame(0.02f);
  EXPECT_EQ(f.v.trailMat->color().a, 0.0f);
  EXPECT_EQ(f.v.trailMatO->color().a, 0.0f) << "the template's material is left alone";
}

}  // namespace
