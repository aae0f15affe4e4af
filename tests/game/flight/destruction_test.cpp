// Destruction, ditching, removal and revival of aircraft.
#include <gtest/gtest.h>

#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// A reference reads null once its object is destroyed.
using Handle = eng::Ref<eng::GameObject>;
// Take it while the aircraft still exists: an Airplane& must not be used after its object is
// destroyed, but the handle can still be asked.
Handle handle(Airplane& a) { return &a.game_object(); }

TEST(Explode, GearDownHopsGearUpDoesNot) {
  for (bool gear_down : {false, true}) {
    SCOPED_TRACE(gear_down ? "gear down" : "gear up");
    World w;
    Airplane& a = w.player("planes/test/fighter", {0, 300, 0});
    gear_down ? a.SetGearDown() : a.SetGearUp();
    w.step();
    // Level flight without spin, so the rise of 4 and the roll of 0.5 read below can only come
    // from Explode.
    a.Body()->set_velocity({0, 0, 60});
    a.Body()->set_angular_velocity({});
    a.Explode();
    EXPECT_TRUE(a.isDead);
    EXPECT_EQ(a.blood, 0);
    Vec3 v = a.Body()->velocity();
    EXPECT_NEAR(v.y, gear_down ? 4.0f : 0.0f, 1e-4f);
    EXPECT_NEAR(a.Body()->angular_velocity().z, gear_down ? 0.5f : 0.0f, 1e-4f);
    EXPECT_EQ(a.gearState, gear_down ? 2 : 1) << "the gear state is left as it was";
    EXPECT_TRUE(a.collisions[0]->enabled()) << "the wreck keeps its belly hull";
    EXPECT_FALSE(a.collisions[2]->enabled());
    // True in both gear cases: gearState may still read 2, yet the wheel is already on the
    // retracted layer.
    EXPECT_EQ(a.wCollider[0]->game_object().layer(), Layers::RetractedWheels);
    w.scene.system<eng::PhysicsWorld>().sync();  // the body's mass frame is rebuilt on the next sync
    EXPECT_EQ(a.Body()->center_of_mass(), a.CoM);
    w.frame();
    const AirplaneView& view = view_of(a);
    EXPECT_EQ(view.EAudio->clip(), view.B) << "the burning fall replaces the engine";
    EXPECT_NEAR(view.EAudio->pitch(), 0.8f, 1e-6f);
    ASSERT_TRUE(a.thisExplosion);
    EXPECT_EQ(a.thisExplosion->transform().parent(), &a.transform()) << "smoke rides with the wreck";
  }
}

TEST(Explode, HidesTheBombMarkOfThePlayer) {
  World w;
  w.gc->markShown = true;
  Airplane& ai = w.computer("planes/test/fighter", {0, 300, 300});
  Airplane& a = w.player("planes/test/fighter", {0, 300, 0});
  w.step();
  // The computer's aircraft goes first, since its explosion must leave the mark alone. Each
  // value_or default is the failing answer, so an unset markShown cannot pass.
  ai.Explode();
  EXPECT_TRUE(w.gc->markShown.value_or(false));
  a.Explode();
  EXPECT_FALSE(w.gc->markShown.value_or(true));
}

TEST(Explode, ComputerWrecksGoAfter20SecondsThePlayersStays) {
  World w;
  Airplane& player = w.player("planes/test/fighter", {0, 800, 0});
  Airplane& ai = w.computer("planes/test/fighter", {300, 800, 0});
  Handle ai_h = handle(ai), player_h = handle(player);
  w.step();
  player.Explode();
  ai.Explode();
  // At 0.02 s a step, 999 steps are 19.98 s and two more make 20.02 s, one check on either side of
  // the 20 s mark.
  w.step(999);
  EXPECT_TRUE(ai_h);
  w.step(2);
  EXPECT_FALSE(ai_h);
  EXPECT_TRUE(player_h);
}

TEST(Ditching, BelowOneMetreAnAircraftIsInTheSea) {
  World w;
  w.gc->markShown = true;
  Airplane& player = w.player("planes/test/fighter", {300, 0.95f, 0});
  Airplane& ai = w.computer("planes/test/fighter", {600, 0.95f, 0});
  Airplane& over_land = w.computer("planes/test/fighter", {-600, 0.95f, 0});  // "anywhere"
  Handle ai_h = handle(ai), player_h = handle(player);
  w.step();
  w.frame();
  for (Airplane* a : {&player, &ai, &over_land}) {
    EXPECT_TRUE(a->isWater);
    EXPECT_TRUE(a->isDead);
    EXPECT_GT(a->blood, 0) << "no explosion";
    EXPECT_FALSE(view_of(*a).shadow->game_object().active_self()) << "no shadow in the sea";
    // Only y is tested, as x and z are compared with themselves.
    EXPECT_EQ(a->wpv, (Vec3{a->wpv.x, 0, a->wpv.z}));
  }
  EXPECT_FALSE(w.gc->markShown.value_or(true)) << "the impact mark goes";
  int splashes = 0;
  for (eng::GameObject* g : w.scene.root_objects()) splashes += g->name == "WaterSplash";
  EXPECT_EQ(splashes, 3);
  w.step();
  EXPECT_EQ(ai.Body()->drag(), 10.0f) << "a wreck in the water sinks heavily damped";
  EXPECT_EQ(ai.Body()->angular_drag(), 0.5f);
  w.step(1000);
  EXPECT_FALSE(ai_h);
  EXPECT_TRUE(player_h);
}

TEST(Ditching, OnlyOnceAndNotAboveOneMetre) {
  World w;
  Airplane& a = w.computer("planes/test/fighter", {300, 1.0f, 0});
  a.isWater = false;
  // Called directly with no world step before it, so gravity cannot move the aircraft off the
  // exact height under test.
  a.StepDitching();
  EXPECT_FALSE(a.isWater) << "exactly 1 m is still flying";
  a.transform().set_position({300, 0.5f, 0});
  a.StepDitching();
  EXPECT_TRUE(a.isWater);
  eng::Vec3 first = a.wpv;
  // Moved 10 m along x first, so that a wpv taken again would differ.
  a.transform().set_position({310, 0.2f, 0});
  a.StepDitching();
  EXPECT_EQ(a.wpv, first) << "a second pass below 1 m does nothing";
}

// A computer aircraft set up to come back: type -2, bossState 1 and a rebornPoint. w must stay the
// first member, because a and point are references made from it and members are initialised in
// order of declaration.
struct Boss {
  World w;
  Airplane& a;
  eng::GameObject& point;
  explicit Boss(float comeback_speed) : a(w.computer("planes/test/fighter", {0, 600, 0})), point(w.scene.create_object("Reborn")) {
    a.type = -2;
    w.gc->bossState = 1;
    point.transform().set_position_and_rotation({100, 400, 50}, eng::Quat::euler(0, 90, 0));
    // The z scale carries the comeback speed: 60 brings the boss back flying, 0 parked on the
    // ground. The 90 degree yaw points the nose along +x, so the speed shows up in velocity x.
    point.transform().set_local_scale({1, 1, comeback_speed});
    a.rebornPoint = &point.transform();
    w.step();
  }
};

TEST(Respawn, BossComesBack300StepsLaterInTheAir) {
  Boss b(60);
  b.a.blood = 10;
  b.a.Explode();
  ASSERT_TRUE(b.a.thisExplosion);
  Handle smoke = b.a.thisExplosion;
  EXPECT_EQ(b.a.rebornCount, 300);
  // One step short of the 300 (6 s), so the single step after it must be the one that revives.
  b.w.step(299);
  EXPECT_TRUE(b.a.isDead);
  b.w.step();
  EXPECT_FALSE(b.a.isDead);
  EXPECT_EQ(b.a.blood, b.a.fullblood);
  EXPECT_EQ(b.a.ai_state, 3);
  EXPECT_EQ(b.a.gearState, 1);
  EXPECT_FALSE(b.a.grounded);
  EXPECT_EQ(b.a.Body()->drag(), 0.15f);
  EXPECT_EQ(b.a.Body()->angular_drag(), 0.05f);
  // The point is at x 100 and one step at 60 m/s adds 1.2 m.
  EXPECT_NEAR(b.a.transform().position().x, 100 + 60 * 0.02f, 0.5f) << "at the point, flying on";
  EXPECT_NEAR(b.a.Body()->velocity().x, 60, 1.0f) << "along the point's nose at its z scale";
  b.w.frame();
  EXPECT_EQ(view_of(b.a).EAudio->clip(), view_of(b.a).E) << "the engine again";
  EXPECT_TRUE(view_of(b.a).shadow->game_object().active_self());
  EXPECT_TRUE(smoke) << "the smoke goes 10 s after the crash, after the revival";
  // 300 steps and 200 more make 500, the smoke's 10 s.
  b.w.step(200);
  EXPECT_FALSE(smoke);
}

TEST(Respawn, BossOnTheGroundComesBackParkedForTakeOff) {
  Boss b(0);
  b.a.Explode();
  b.w.step(300);
  EXPECT_FALSE(b.a.isDead);
  EXPECT_EQ(b.a.ai_state, 5);
  EXPECT_EQ(b.a.gearState, 2);
  EXPECT_TRUE(b.a.grounded);
  EXPECT_NEAR(b.a.transform().position().y, 400 + b.a.GroundOffset.y, 0.5f);
}

TEST(Respawn, OutsideTheRespawnPhaseTheBossIsRemoved) {
  Boss b(60);
  // Must come before Explode, which sets rebornCount to 300 in phase 1 and leaves it at 0 here.
  b.w.gc->bossState = 0;
  Handle h = handle(b.a);
  b.a.Explode();
  EXPECT_EQ(b.a.rebornCount, 0);
  b.w.step(1001);
  EXPECT_FALSE(h);
}

TEST(Respawn, ABossDitchedDuringThePhaseComesBackToo) {
  Boss b(60);
  b.a.transform().set_position({300, 0.5f, 0});
  // Nothing calls Explode here: the ditching itself has to start the countdown. 301 steps allow
  // one to enter the sea and 300 to wait.
  b.w.step(301);
  EXPECT_FALSE(b.a.isDead);
  EXPECT_FALSE(b.a.isWater);
}

TEST(ReEnable, ComesBackAtItsOldSpeedWithItsGear) {
  World w;
  Airplane& a = w.computer("planes/test/fighter", {0, 600, 0});
  w.step();
  // At 1.94 knots to the m/s, 97 knots are the 50 m/s expected below.
  a.knots = 97;
  a.gearState = -1;
  a.game_object().set_active(false);
  a.ReEnable();
  EXPECT_TRUE(a.game_object().active_self());
  EXPECT_NEAR(a.Body()->velocity().z, 50.0f, 1e-3f);
  EXPECT_EQ(a.gearState, 1);
  view_of(a).EAudio->stop();
  w.frame();
  EXPECT_TRUE(view_of(a).EAudio->is_playing()) << "the engine starts again";
}

TEST(HitByPlayer, AGroundAttackerTurnsOnThePlayer) {
  World w;
  Airplane& player = w.player("planes/test/fighter", {0, 600, 0});
  Airplane& ai = w.computer("planes/test/fighter", {0, 600, 500});
  w.step();
  for (int state : {4, 2}) {
    ai.ai_state = state;
    // Cleared on each pass, or the player's transform from the state 4 pass would still be set
    // when state 2 expects no change.
    ai.enemy = nullptr;
    ai.Hit(1, &player);
    EXPECT_EQ(ai.ai_state, state == 4 ? 3 : 2);
    EXPECT_EQ(ai.enemy.get() == &player.transform(), state == 4);
    if (state == 4) {
      EXPECT_EQ(ai.evadeCount, 150);
    }
  }
}

}  // namespace
