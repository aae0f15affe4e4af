// The four figures, the gear's instant states and the first activation in each role.
#include <gtest/gtest.h>

#include "game/combat/weapons/anti_air.h"
#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// The expected numbers follow from a = 0.2 + 1.6 × figure. At 0.2 that is 0.52, so row is 8a =
// 4.16, yaw 2a = 1.04, pitch 4a = 2.08 and levelP 0.2a = 0.104. Power is figure + 0.4. Only levelR
// depends on who flies: 2a for the player, 2.4a for a computer aircraft, here 1.04 against 1.248.
// The column a is there to explain the others and is not compared itself.
TEST(InitSpec, WorkedValues) {
  struct Case {
    float figure;
    bool computer;
    float a, row, yaw, pitch, levelR, levelP, power;
    int hp, strength;
  };
  const Case cases[] = {
      {0.5f, false, 1.0f, 8.0f, 2.0f, 4.0f, 2.0f, 0.2f, 0.9f, 424, 17},
      {0.5f, true, 1.0f, 8.0f, 2.0f, 4.0f, 2.4f, 0.2f, 0.9f, 424, 17},
      {0.2f, false, 0.52f, 4.16f, 1.04f, 2.08f, 1.04f, 0.104f, 0.6f, 107, 5},
      {0.2f, true, 0.52f, 4.16f, 1.04f, 2.08f, 1.248f, 0.104f, 0.6f, 107, 5},
      {1.0f, false, 1.8f, 14.4f, 3.6f, 7.2f, 3.6f, 0.36f, 1.4f, 1200, 40},
      {1.0f, true, 1.8f, 14.4f, 3.6f, 7.2f, 4.32f, 0.36f, 1.4f, 1200, 40},
  };
  World w;
  // Each case adds another aircraft to the same world at the same place. That works because no
  // step is run, so they never collide or fly.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "figure " << c.figure << (c.computer ? " computer" : " player"));
    Airplane& a = c.computer ? w.computer("planes/test/fighter", {0, 300, 0}) : w.player("planes/test/fighter", {0, 300, 0});
    // All four figures are equal, so this table cannot tell which argument drives which result.
    a.InitSpec(c.figure, c.figure, c.figure, c.figure);
    EXPECT_NEAR(a.aeroPower, c.power, 1e-5f);
    EXPECT_NEAR(a.aeroRow, c.row, 1e-4f);
    EXPECT_NEAR(a.aeroYaw, c.yaw, 1e-4f);
    EXPECT_NEAR(a.aeroPitch, c.pitch, 1e-4f);
    EXPECT_NEAR(a.aeroLevelR, c.levelR, 1e-4f);
    EXPECT_NEAR(a.aeroLevelP, c.levelP, 1e-4f);
    EXPECT_EQ(a.aeroDrag, 3.0f);
    EXPECT_EQ(a.fullblood, c.hp);
    EXPECT_EQ(a.blood, c.hp);
    EXPECT_EQ(a.bStrength, c.strength);
  }
}

// Only the last two figures are negative, and both hit points and gun strength come out as exactly
// 0, never below.
TEST(InitSpec, NegativeFigureCountsAsZero) {
  World w;
  Airplane& a = w.player("planes/test/fighter", {0, 300, 0});
  a.InitSpec(0.5f, 0.5f, -0.3f, -1.0f);
  EXPECT_EQ(a.fullblood, 0);
  EXPECT_EQ(a.bStrength, 0);
}

TEST(InitSpec, ComputerRouteEndingEmptyEndsAtThePlayer) {
  World w;
  Airplane& player = w.player("planes/test/fighter", {0, 300, 0});
  Airplane& ai = w.computer("planes/test/fighter", {0, 300, 500});
  eng::GameObject& wp = w.scene.create_object("WP");
  // The null last entry is what asks for the player: InitSpec replaces it in place, so the route
  // keeps its length of two. The player must already exist when InitSpec runs.
  ai.waypoint = {&wp.transform(), nullptr};
  ai.InitSpec();
  ASSERT_EQ(ai.waypoint.size(), 2u);
  EXPECT_EQ(ai.waypoint[0].get(), &wp.transform());
  EXPECT_EQ(ai.waypoint[1].get(), &player.transform());
  // A complete route is left alone.
  ai.waypoint = {&wp.transform()};
  ai.InitSpec();
  EXPECT_EQ(ai.waypoint.size(), 1u);
  EXPECT_EQ(ai.waypoint[0].get(), &wp.transform());
}

// The seaplane is used because its template carries a gunner. Both aircraft load the same template
// and both run InitSpec, so the difference between 300 and 400 in range comes from the role alone.
TEST(InitSpec, PlayersGunnersGetTheirOwnSettings) {
  World w;
  Airplane& player = w.player("planes/test/seaplane", {0, 300, 0});
  Airplane& ai = w.computer("planes/test/seaplane", {0, 300, 500});
  player.InitSpec();
  ai.InitSpec();
  ASSERT_EQ(player.antiAir.size(), 1u);
  AntiAir* mine = player.antiAir[0].get();
  EXPECT_EQ(mine->range, 300.0f);
  EXPECT_EQ(mine->accuracy, 0.9f);
  EXPECT_EQ(mine->aimSpeed, 0.5f);
  EXPECT_EQ(mine->strength, 3);
  AntiAir* theirs = ai.antiAir[0].get();
  EXPECT_EQ(theirs->range, 400.0f) << "a computer aircraft's gunner keeps its template's values";
}

// A copy of what a gear change touches, taken at one moment, so that the checks after each change
// read from one snapshot. It does not follow the aircraft: hull_of must be called again after
// every gear call.
struct HullState {
  bool c0, c1, c2;
  int wheelLayer;
  Vec3 com;
};

// Needs at least two hulls and one wheel collider, so it does not suit the seaplane, which has no
// wheel colliders. A missing third hull reads as off. Only the first wheel's layer is looked at.
HullState hull_of(Airplane& a) {
  return {a.collisions[0]->enabled(), a.collisions[1]->enabled(),
          a.collisions.size() > 2 && a.collisions[2]->enabled(), a.wCollider[0]->game_object().layer(),
          a.Body()->center_of_mass()};
}

TEST(Gear, InstantStatesSetHullsLayersAndCentreOfMass) {
  World w;
  Airplane& player = w.player("planes/test/fighter", {0, 300, 0});
  Airplane& ai = w.computer("planes/test/fighter", {0, 300, 500});
  // Both centres of mass are copied before any gear call, so the later comparisons do not depend
  // on anything those calls might change.
  const Vec3 com = player.CoM, land = player.CoMLand;

  player.SetGearDown();
  HullState h = hull_of(player);
  EXPECT_EQ(player.gearState, 2);
  EXPECT_FALSE(h.c0);
  EXPECT_FALSE(h.c1) << "the player stands on wheels: the third hull replaces the second";
  EXPECT_TRUE(h.c2);
  EXPECT_EQ(h.wheelLayer, Layers::ExtendedWheels);
  EXPECT_EQ(h.com, land);

  player.SetGearUp();
  h = hull_of(player);
  EXPECT_EQ(player.gearState, 1);
  EXPECT_TRUE(h.c0);
  EXPECT_FALSE(h.c1);
  EXPECT_FALSE(h.c2);
  EXPECT_EQ(h.wheelLayer, Layers::RetractedWheels);
  EXPECT_EQ(h.com, com);

  ai.SetGearDown();
  h = hull_of(ai);
  EXPECT_FALSE(h.c0);
  EXPECT_TRUE(h.c1) << "a computer aircraft rests on its gear-down hull";
  EXPECT_FALSE(h.c2) << "and keeps the third hull off";
  EXPECT_EQ(h.wheelLayer, Layers::RetractedWheels) << "computer aircraft leave their wheels alone";
  // The hull is switched on by hand because it was already off. Without this, a gear-up that
  // wrongly switched it off would look the same as one that left it alone.
  ai.collisions[2]->set_enabled(true);
  ai.SetGearUp();
  EXPECT_TRUE(ai.collisions[2]->enabled()) << "gear up leaves a computer aircraft's third hull as it was";
  EXPECT_EQ(ai.Body()->center_of_mass(), com);
}

TEST(Gear, GearClipsShowTheirEndPoseAtOnce) {
  World w;
  Airplane& a = w.player("planes/test/fighter", {0, 300, 0});
  // The leg is animated by the gear clips: rolled by -85 degrees when up and unrotated when down.
  // No step or frame runs between the calls and the checks, so the pose must be set inside the
  // call itself.
  eng::Transform* leg = a.transform().find("GearL");
  a.SetGearUp();
  EXPECT_NEAR(eng::Quat::angle(leg->local_rotation(), eng::Quat::euler(0, 0, -85)), 0, 0.1f);
  EXPECT_FALSE(a.anim->is_playing());
  a.SetGearDown();
  EXPECT_NEAR(eng::Quat::angle(leg->local_rotation(), eng::Quat::identity()), 0, 0.1f);
}

TEST(FirstActivation, ComputerStartsParkedOrAtItsInitialSpeed) {
  World w;
  Airplane& parked = w.computer("planes/test/fighter", {-300, 3, 0});
  // Set before the first step, because that step activates the aircraft and chooses between parked
  // with gear down and flying with gear up.
  parked.grounded = true;
  // Turned 90 degrees about y, so the nose points along +x and not +z. The starting speed must
  // then appear in x, with z near 0, which a speed applied along the world's z axis would fail.
  Airplane& flying = w.computer("planes/test/fighter", {0, 400, 0}, eng::Quat::euler(0, 90, 0));
  w.step();
  EXPECT_EQ(parked.gearState, 2);
  EXPECT_LT(parked.Body()->velocity().magnitude(), 0.5f);
  EXPECT_FALSE(parked.wCollider[0]->game_object().active_self()) << "computer aircraft use no wheel colliders";
  EXPECT_EQ(flying.gearState, 1);
  EXPECT_NEAR(flying.Body()->velocity().x, 50.0f, 1.0f) << "50 m/s along its nose";
  EXPECT_NEAR(flying.Body()->velocity().z, 0.0f, 0.1f);
}

TEST(FirstActivation, ChaserWithoutEnemyTakesThePlayer) {
  World w;
  Airplane& player = w.player("planes/test/fighter", {0, 300, 0});
  Airplane& ai = w.computer("planes/test/fighter", {0, 300, 800});
  // The state must be in place before the first step, since that is when an aircraft left without
  // an enemy is given the player.
  ai.ai_state = 3;
  w.step();
  EXPECT_EQ(ai.enemy.get(), &player.transform());
}

TEST(FirstActivation, PlayersWheelsRollFreelyAndTheReplayBufferIsReady) {
  World w;
  Airplane& a = w.player("planes/test/fighter", {0, 300, 0});
  w.step();
  // A small motor torque with the brake at zero is the expected state right after activation,
  // before any throttle or braking is asked for.
  for (auto& wc : a.wCollider) {
    EXPECT_EQ(wc->motor_torque(), 0.1f);
    EXPECT_EQ(wc->brake_torque(), 0.0f);
  }
  // Recording and playback index into this buffer up to ReplayMax, so its size has to match that
  // limit from the first step on.
  EXPECT_EQ(a.replay.size(), static_cast<size_t>(a.ReplayMax));
  AirplaneView& view = view_of(a);
  EXPECT_TRUE(view.EAudio->is_playing());
  ASSERT_TRUE(view.trailMat);
  EXPECT_NE(view.trailMat, view.trailMatO) << "the aircraft's own trail material";
  EXPECT_TRUE(view.trail[0]->game_object().active_self());
}

TEST(FirstActivation, HangarAircraftStandsStill) {
  World w(false);
  Airplane& a = w.spawn("planes/test/fighter", {-100, 3, 0});
  // The aircraft is made with spawn(), so its role is set here, and before the first step, which
  // reads it. Ten steps follow, so a relative speed that is still zero shows that no step flew it,
  // beyond the first activation.
  a.isAI = true;
  a.isMenu = true;
  w.step(10);
  EXPECT_EQ(a.gearState, 2);
  EXPECT_TRUE(a.grounded);
  EXPECT_FALSE(view_of(a).EAudio->is_playing()) << "no engine sound in the hangar";
  EXPECT_EQ(a.relativeSpeed, Vec3{}) << "no flight step";
}

}  // namespace
