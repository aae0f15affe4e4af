// The force model's arithmetic, driven piece by piece on an aircraft that is not stepped.
#include <gtest/gtest.h>

#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Each test puts one state into the aircraft and reads the result without letting the physics move
// it. StepMotion takes the velocity in the aircraft's own axes and derives the speed factors;
// StepForce then writes addForce, and StepTorque writes addTorq, from those factors and the
// controls. So motion() has to come before the call under test, and the factors hold until the
// next motion(). The water test at the end builds its own world, because StepWater adds to the
// force StepForce has left.
class ForceModel : public ::testing::Test {
 protected:
  World w;
  Airplane& a = w.player("planes/test/fighter", {0, 300, 0});  // level, heading +z
  void motion(Vec3 rel) { a.StepMotion(rel); }  // with identity rotation own axes are world axes
};

TEST_F(ForceModel, AerodynamicEffectivenessGrowsWithForwardSpeed) {
  struct Case {
    float speed, factor, torq;
    int knots;
  };
  // The factor is (speed - 15) / 100 and the torque factor (speed - 15) / 50, both held within 0
  // to 1: 40 m/s gives 0.25 and 0.5. Knots are 1.94 times the speed, truncated, so 40 m/s is 77.6
  // and reads 77.
  const Case cases[] = {{0, 0, 0, 0}, {15, 0, 0, 29}, {40, 0.25f, 0.5f, 77}, {65, 0.5f, 1, 126}, {115, 1, 1, 223}, {200, 1, 1, 388}};
  for (const Case& c : cases) {
    motion({0, 0, c.speed});
    EXPECT_NEAR(a.aeroFactor, c.factor, 1e-5f) << c.speed;
    EXPECT_NEAR(a.aeroFactorTorq, c.torq, 1e-5f) << c.speed;
    EXPECT_EQ(a.knots, c.knots) << c.speed;
  }
  EXPECT_EQ(a.feet, 984) << "300 m in feet, truncated";
}

TEST_F(ForceModel, BelowFifteenMetresASecondThereIsNoLiftDragOrAuthority) {
  a.SetGearUp();
  motion({3, -2, 15});
  // With the engine idle there is no thrust, so the force can be compared with exact zero.
  a.control.throttle = 0;
  a.StepForce();
  EXPECT_EQ(a.addForce, Vec3{});
  a.control.joystick = {0.5f, -0.5f, 0};
  // The stick and the turn rates are deliberately not zero: at zero authority neither may show in
  // the torque, which leaves (2, 3, 0) * 0.006 = (0.012, 0.018, 0).
  a.StepTorque({3, -2, 15}, {0.1f, 0.2f, 0.3f});
  // Only the weathervane term remains: 0.006 F x v.
  Vec3 expected = Vec3::cross(Vec3::forward(), {3, -2, 15}) * 0.006f;
  EXPECT_NEAR(a.addTorq.x, expected.x, 1e-6f);
  EXPECT_NEAR(a.addTorq.y, expected.y, 1e-6f);
  EXPECT_NEAR(a.addTorq.z, expected.z, 1e-6f);
}

TEST_F(ForceModel, LiftAndSidewaysDamping) {
  a.SetGearUp();
  motion({4, -2, 65});  // aeroFactor 0.5
  a.control.throttle = 0;
  a.StepForce();
  // Sideways speed 4 gives -0.6; sinking at 2 m/s gives +0.3 upwards on top of the lift.
  EXPECT_NEAR(a.addForce.x, 4 * -0.3f * 0.5f, 1e-6f);
  EXPECT_NEAR(a.addForce.y, -2 * -0.3f * 0.5f + 0.5f * a.aeroNoFlap, 1e-6f);
  EXPECT_EQ(a.addForce.z, 0.0f) << "no drag along the nose";
  a.SetGearDown();
  // StepForce starts afresh each time: the expected value is that of one call, not the sum of two.
  a.StepForce();
  EXPECT_NEAR(a.addForce.y, -2 * -0.3f * 0.5f + 0.5f * a.aeroFlap, 1e-6f) << "flaps with the gear";
}

TEST_F(ForceModel, GearDownGivesFourFifthsOfTheThrust) {
  motion({0, 0, 80});
  a.control.throttle = 1;
  struct Case {
    int gear;
    float share;
  };
  // The sign tells a resting gear from a moving one. A gear on its way down (-2) already costs a
  // fifth of the thrust, and one on its way up (-1) no longer does.
  for (Case c : {Case{1, 1.0f}, Case{-1, 1.0f}, Case{2, 0.8f}, Case{-2, 0.8f}}) {
    a.gearState = c.gear;
    a.StepForce();
    EXPECT_NEAR(a.addForce.z, c.share * a.aeroPower, 1e-6f) << "gear state " << c.gear;
  }
}

TEST_F(ForceModel, ParkedAtZeroThrottleBrakesThenStops) {
  a.gearState = 2;
  a.grounded = true;
  a.control.throttle = 0;
  struct Case {
    Vec3 rel;
    float along, across;
  };
  // Across the nose nine tenths of the speed is taken off. Along it the brake takes 0.05 at 5 and
  // at 0.6 m/s, but at 0.4 the whole remaining speed, so the aircraft stops instead of creeping or
  // swinging back.
  const Case cases[] = {{{1, 0, 5}, -0.05f, -0.9f}, {{0, 0, 0.6f}, -0.05f, 0}, {{0, 0, 0.4f}, -0.4f, 0}, {{-0.5f, 0, -0.3f}, 0.3f, 0.45f}};
  for (const Case& c : cases) {
    motion(c.rel);
    a.StepForce();
    EXPECT_NEAR(a.addForce.z, c.along, 1e-6f) << c.rel.z;
    EXPECT_NEAR(a.addForce.x, c.across, 1e-6f) << c.rel.x;
  }
  a.control.throttle = 0.5f;
  // 0.2 m/s is slow enough for the full stop, so this shows that an open throttle replaces the
  // brake.
  motion({0, 0, 0.2f});
  a.StepForce();
  EXPECT_NEAR(a.addForce.z, 0.8f * a.aeroPower * 0.5f, 1e-6f) << "with throttle it rolls";
  a.grounded = false;
  a.control.throttle = 0;
  a.StepForce();
  EXPECT_EQ(a.addForce.z, 0.0f) << "in the air nothing brakes";
}

TEST_F(ForceModel, StickIsLimitedAndNoseDownHasThreeQuartersAuthority) {
  a.isArcade = true;
  motion({0, 0, 65});  // full authority
  // Roll, rudder, velocity and turn rates are zero, so the x torque comes from the pitch command
  // alone.
  auto pitch_torque = [&](float y) {
    a.control.joystick = {0, y, 0};
    a.StepTorque({}, {});
    return a.addTorq.x;  // about R = +x
  };
  float up = pitch_torque(-0.4f), down = pitch_torque(0.4f);
  EXPECT_NEAR(up, -0.4f * a.aeroPitch, 1e-5f);
  EXPECT_NEAR(down, 0.75f * 0.4f * a.aeroPitch, 1e-5f);
  // A command of +-1 acts as +-0.5.
  float full = pitch_torque(-1);
  // StepTorque writes the limited command back into control, so this must be read before the next
  // pitch_torque call replaces it.
  EXPECT_EQ(a.control.joystick.y, -0.5f);
  EXPECT_NEAR(full, pitch_torque(-0.5f), 1e-6f);
  a.control.joystick = {1, 0, 0};
  a.StepTorque({}, {});
  EXPECT_EQ(a.control.joystick.x, 0.5f);
  // Half of the limited roll, 0.5, and not half of the 1 that was commanded.
  EXPECT_EQ(a.control.joystick.z, 0.25f) << "assisted model: rudder follows half the roll";
  EXPECT_NEAR(a.addTorq.z, -a.aeroRow * 0.5f, 1e-5f) << "roll right is a torque about -F";
  EXPECT_NEAR(a.addTorq.y, a.aeroYaw * 0.5f, 1e-5f);
}

TEST_F(ForceModel, DampingScalesWithAuthority) {
  motion({0, 0, 40});  // aeroFactorTorq 0.5
  a.control.joystick = {};
  a.StepTorque({}, {0.2f, 0, 0});
  EXPECT_NEAR(a.addTorq.x, -a.aeroDrag * 0.2f * 0.5f, 1e-6f);
}

TEST_F(ForceModel, DirectModelRollsTwiceAsHardAndUsesTheRudder) {
  a.isArcade = false;
  motion({0, 0, 65});
  a.control.joystick = {0.25f, 0, 0.4f};
  a.StepTorque({}, {});
  EXPECT_NEAR(a.addTorq.z, -2 * a.aeroRow * 0.25f, 1e-5f);
  EXPECT_NEAR(a.addTorq.y, a.aeroYaw * 0.4f, 1e-5f) << "level wings: no bank-to-yaw term";
  EXPECT_EQ(a.control.joystick.z, 0.4f);
}

TEST_F(ForceModel, DestroyedAircraftDivesAndRolls) {
  motion({0, 0, 65});
  a.isDead = true;
  a.control.gunOn = true;
  // Half stick in roll and pitch adds nothing to the torques expected below: a destroyed aircraft
  // no longer obeys its controls.
  a.control.joystick = {0.5f, 0.5f, 0};
  a.StepTorque({}, {});
  EXPECT_FALSE(a.control.gunOn);
  // aeroDead (W x F) - 5 aeroDead F, heading +z: W x F = +x.
  EXPECT_NEAR(a.addTorq.x, a.aeroDead, 1e-5f);
  EXPECT_NEAR(a.addTorq.z, -5 * a.aeroDead, 1e-5f);
}

TEST_F(ForceModel, TaxiingSteersByTheStick) {
  a.grounded = true;
  // At 4 m/s the control surfaces have no authority, so the turn comes from ground steering: a
  // target rate of 0.5 * 0.05 * 4 = 0.1, and a torque of 5 * (0.1 - 0.01) = 0.45.
  motion({0, 0, 4});
  a.control.throttle = 0.5f;
  a.control.joystick = {0.5f, 0, 0};
  a.StepTorque({}, {0, 0.01f, 0});
  EXPECT_NEAR(a.groundAV, 0.5f * 0.05f * 4, 1e-6f);
  // Yaw tracking 5 (groundAV - w.y) about W, and the taxi lean about R.
  EXPECT_NEAR(a.addTorq.y, 5 * (a.groundAV - 0.01f), 1e-5f);
  EXPECT_NEAR(a.addTorq.x, a.aeroTaxiLean * 0.5f, 1e-5f);
}

TEST(SeaplaneWater, FloatsAndPlanesOnTheSurface) {
  World w;
  Airplane& a = w.player("planes/test/seaplane", {300, 2, 0});  // waterFactor 1
  a.StepMotion({0, -1, 20});
  a.control.throttle = 0;
  a.StepForce();
  // At 20 m/s the wings already lift a little, so the water's share is measured as a difference.
  float before = a.addForce.y;
  a.StepWater();
  EXPECT_EQ(a.waterFactor, 1.0f);
  // 0.3 + 0.1 + 0.1 = 0.5: the forward speed of 20 counts as 10, and sinking at 1 m/s adds to the
  // push upwards.
  EXPECT_NEAR(a.addForce.y - before, 1 * (0.3f + 0.01f * 10 - 0.1f * -1), 1e-5f) << "planing lift caps at 10 m/s";
  a.transform().set_position({300, 4, 0});
  a.StepForce();
  before = a.addForce.y;
  a.StepWater();
  EXPECT_EQ(a.addForce.y, before) << "above 3 m the water does nothing";
}

}  // namespace
