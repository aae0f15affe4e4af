// Contacts, trigger volumes, the hook and the mission bounds.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "game/record/physics_layers.h"
#include "game/combat/targets/target_ship.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// A contact report as the physics world gives it: the relative velocity is ours minus the
// other side's and the normal points at us, so -dot(v, n) is the speed into the surface.
eng::Collision contact(eng::GameObject& other, Vec3 relative_velocity) {
  // The normal is fixed at straight up, so the speed into the surface is just
  // -relative_velocity.y: {0, -14, 0} gives 14 m/s however fast the contact slides along.
  eng::Collision c;
  c.game_object = &other;
  c.collider = other.get_component<eng::Collider>();
  c.relative_velocity = relative_velocity;
  eng::ContactPoint p;
  p.normal = Vec3::up();
  c.contacts.push_back(p);
  return c;
}

// The rows pair a value at or just under a limit with one just over it, so they also pin the
// comparison as strict: exactly 14, 2 or 70 m/s survives. For the slanted rows the whole length
// counts: {49, -1, 49} is about 69.3 m/s and passes, {50, -1, 51} is about 71.4 and crashes,
// though both sink at 1 m/s. State -2 gets the strict 2 m/s limit, so the 14 m/s allowance belongs
// to state 2 alone.
TEST(Contact, CrashThresholds) {
  struct Case {
    int gear;
    Vec3 velocity;
    bool crash;
  };
  const Case cases[] = {
      {2, {0, -14.0f, 0}, false}, {2, {0, -14.1f, 0}, true},  // gear down: 14 m/s into the surface
      {1, {0, -2.0f, 20}, false}, {1, {0, -2.1f, 0}, true},   // any other state: 2 m/s
      {-2, {0, -2.1f, 0}, true},  {-1, {0, -2.0f, 0}, false},
      {2, {0, 0, -70.0f}, false}, {2, {0, 0, -70.1f}, true},  // glancing: faster than 70 m/s
      {1, {49, -1, 49.0f}, false}, {1, {50, -1, 51.0f}, true},
  };
  for (const Case& c : cases) {
    // A new world for each row, because a crash leaves isDead set and a destroyed aircraft ignores
    // later contacts.
    World w;
    Airplane& a = w.computer("planes/test/fighter", {-300, 50, 0});
    w.step();
    a.gearState = c.gear;
    // Cleared so that a true value afterwards can come only from the contact.
    a.grounded = false;
    a.on_collision_enter(contact(*w.scene.find("Runway"), c.velocity));
    EXPECT_EQ(a.isDead, c.crash) << "gear " << c.gear << " v (" << c.velocity.x << ", " << c.velocity.y << ", "
                                 << c.velocity.z << ")";
    EXPECT_EQ(a.grounded, !c.crash && c.gear == 2) << "a gentle contact with the gear down grounds the aircraft";
  }
}

// The same 1 m/s touch with the gear down would ground a live aircraft, so grounded staying false
// shows that isDead is tested before anything else.
TEST(Contact, DestroyedAircraftIgnoresContacts) {
  World w;
  Airplane& a = w.computer("planes/test/fighter", {-300, 50, 0});
  w.step();
  a.isDead = true;
  a.gearState = 2;
  a.on_collision_enter(contact(*w.scene.find("Runway"), {0, -1, 0}));
  EXPECT_FALSE(a.grounded);
}

TEST(Contact, ComputerCrashTurnsTheActionCameraUnlessCinematic) {
  for (int mode : {0, 1}) {
    World w;
    Airplane& a = w.computer("planes/test/fighter", {-300, 50, 0});
    w.step();
    w.cam->CameraMode = mode;
    // CamSet starts true so that the handler clearing it in mode 0 can be told from leaving it
    // alone in mode 1.
    w.cam->CamSet = true;
    // 30 m/s is over both the 14 and the 2 m/s limit, so this is a crash whatever gear state the
    // aircraft was created with.
    a.on_collision_enter(contact(*w.scene.find("Runway"), {0, -30, 0}));
    EXPECT_TRUE(a.isDead);
    EXPECT_EQ(w.cam->bomb.get() == &a.transform(), mode == 0);
    EXPECT_EQ(w.cam->CamSet, mode == 1);
  }
}

TEST(Contact, GentleTouchOfAnAircraftWithoutWheelCollidersSmokesAbove20Knots) {
  World w;
  Airplane& a = w.computer("planes/test/fighter", {-300, 50, 0});
  w.step();
  a.wCollider.clear();
  a.gearState = 2;
  // One knot above the limit named in the test. The contact below sinks at 1 m/s and is about 40
  // m/s long, under the 14 and 70 m/s crash limits, so the effect found in thisExplosion comes
  // from a touchdown and not from a crash.
  a.knots = 21;
  a.on_collision_enter(contact(*w.scene.find("Runway"), {0, -1, 40}));
  ASSERT_TRUE(a.thisExplosion);
  EXPECT_EQ(a.thisExplosion->name, "TireSmoke");
  // As a child of the aircraft the smoke moves along with it during the roll-out.
  EXPECT_EQ(a.thisExplosion->transform().parent(), &a.transform());
}

TEST(Contact, StayingOnTheGroundWithTheGearDownGroundsLeavingUngrounds) {
  World w;
  Airplane& a = w.computer("planes/test/fighter", {-300, 50, 0});
  w.step();
  eng::GameObject& runway = *w.scene.find("Runway");
  eng::GameObject& sea = *w.scene.find("Sea");
  a.gearState = 2;
  // Zero relative velocity rules out a crash, which leaves the layer and the gear state to decide.
  // The sea comes first, while the aircraft is still ungrounded, so a wrong acceptance would show.
  a.on_collision_stay(contact(sea, {}));
  EXPECT_FALSE(a.grounded) << "only ground (layer 9) carries an aircraft";
  a.on_collision_stay(contact(runway, {}));
  EXPECT_TRUE(a.grounded);
  a.on_collision_exit(contact(runway, {}));
  EXPECT_FALSE(a.grounded);
  // The exit above has already cleared grounded, so this last contact shows that staying on the
  // runway in state 1 does not set it again.
  a.gearState = 1;
  a.on_collision_stay(contact(runway, {}));
  EXPECT_FALSE(a.grounded);
}

// Dropped flat from rest onto a platform 10 m up (a belly on the runway itself would be below
// the ditching height), through the physics world: real contacts, real normals. With the gear
// down a computer aircraft lands on its gear-down hull; with it up, on its belly.
bool survives_drop(float impact_speed, bool gear_down) {
  World w;
  // A box 1 m high centred at 9.5 m has its top at 10 m, the height the drop is measured from.
  eng::test::static_box(w.scene, {-500, 9.5f, 0}, {100, 1, 100}, Layers::Ground, "Platform");
  const float bottom = gear_down ? 1.95f : 0.4f;  // hull bottom below the origin
  // Free fall from rest reaches v after v * v / 2g metres: 10 m/s needs about 5.1 m, 18 m/s about
  // 16.5 m and 4 m/s about 0.8 m.
  float h = impact_speed * impact_speed / (2 * 9.81f);
  // The extra 0.02 m keeps the hull clear of the platform at the start. For 10 m/s with the gear
  // down the origin begins near 17.07 m.
  Vec3 at{-500, 10 + bottom + h + 0.02f, 0};
  Airplane& a = gear_down ? w.computer("planes/test/fighter", at) : w.player("planes/test/fighter", at);
  a.grounded = gear_down;  // a computer aircraft then starts at rest with its gear down
  // With drag the aircraft would arrive slower than impact_speed and the height formula would no
  // longer hold.
  a.Body()->set_drag(0);
  // 200 steps of 0.02 s are 4 s, ample for the longest drop, which takes about 1.8 s.
  for (int k = 0; k < 200 && !a.isDead; ++k) w.step();
  return !a.isDead;
}

// The speeds lie well to either side of the limits, 10 and 18 around 14 m/s and 1 and 4 around 2
// m/s, so small errors of integration and contact timing cannot change the outcome.
TEST(Contact, RealDropsOntoTheGround) {
  EXPECT_TRUE(survives_drop(10, true));
  EXPECT_FALSE(survives_drop(18, true));
  EXPECT_TRUE(survives_drop(1, false));
  EXPECT_FALSE(survives_drop(4, false));
}

TEST(Contact, RammingAShipHitsItWith500TimesTheBulletStrength) {
  World w;
  eng::BoxCollider& hull = eng::test::static_box(w.scene, {400, 10, 200}, {20, 20, 60}, Layers::Hull, "Ship");
  Target* ship = hull.game_object().add_component<TargetShip>();
  ship->type = 1;
  ship->fullblood = ship->blood = 100000;
  eng::BoxCollider& hangar = eng::test::static_box(w.scene, {-400, 10, 200}, {20, 20, 60}, Layers::Hull, "Hangar");
  Target* building = hangar.game_object().add_component<Target>();
  building->type = 5;
  building->fullblood = building->blood = 100000;

  Airplane& rammer = w.computer("planes/test/fighter", {400, 10, 100});
  Airplane& other = w.computer("planes/test/fighter", {-400, 10, 100});
  for (int k = 0; k < 100 && !(rammer.isDead && other.isDead); ++k) w.step();
  EXPECT_TRUE(rammer.isDead);
  EXPECT_TRUE(other.isDead);
  EXPECT_EQ(ship->blood, 100000 - 500 * rammer.bStrength);
  EXPECT_EQ(building->blood, 100000) << "only ships take the blow";
}

TEST(Triggers, TheHookCatchesAWireOnlyWithTheGearDown) {
  World w;
  Airplane& a = w.player("planes/test/fighter", {-300, 50, 0});
  w.step();
  eng::BoxCollider& wire = eng::test::static_box(w.scene, {-300, 10, 0}, {30, 1, 4}, 0, "Wire");
  wire.set_is_trigger(true);
  wire.game_object().tag = "hook";
  a.SetGearUp();
  // The handler is called by hand while the aircraft is at about 50 m and the wire at 10 m, so the
  // tag and the gear decide the catch, not the distance.
  a.on_trigger_enter(wire);
  EXPECT_FALSE(a.isHooked);
  a.SetGearDown();
  a.on_trigger_enter(wire);
  EXPECT_TRUE(a.isHooked);
  // Comparable with hookPos because the world has not stepped since the catch.
  Vec3 hook = a.Hook->position();
  EXPECT_EQ(a.hookPos.x, hook.x);
  EXPECT_EQ(a.hookPos.z, hook.z);
  // The height comes from the wire and not from the hook: 2 m below the wire's centre at 10 m, so
  // 8.
  EXPECT_EQ(a.hookPos.y, 10.0f - 2);
  EXPECT_FALSE(a.isDead) << "a wire is no target";
}

TEST(Triggers, FlyingIntoATargetsVolumeDestroysBoth) {
  World w;
  Airplane& a = w.computer("planes/test/fighter", {-300, 50, 0});
  w.step();
  eng::BoxCollider& balloon = eng::test::static_box(w.scene, {0, 100, 0}, {5, 5, 5}, 0, "Balloon");
  balloon.set_is_trigger(true);
  // Here the Target component makes the volume deadly; the wire in the previous test has a tag but
  // no Target and leaves the aircraft alive.
  Target* t = balloon.game_object().add_component<Target>();
  a.on_trigger_enter(balloon);
  EXPECT_TRUE(a.isDead);
  EXPECT_TRUE(t->isDead);
}

TEST(Hook, PullsUntilSlowAndLetsGoAtTheReleaseSpeeds) {
  struct Case {
    float along;
    bool held;
  };
  World w;
  Airplane& a = w.player("planes/test/fighter", {-300, 50, 0});
  for (Case c : {Case{0.5f, false}, Case{0.6f, true}, Case{-0.4f, false}, Case{49.9f, true}, Case{50, false},
                 Case{-10, false}, Case{-60, false}}) {
    a.isHooked = true;
    a.relativeSpeed = {0, 0, c.along};
    a.StepHook();
    EXPECT_EQ(a.isHooked, c.held) << c.along;
  }
}

TEST(Hook, ACaughtAircraftIsBroughtToAStop) {
  World w;
  Airplane& a = w.parked_player();
  // Takes the body's own drag out of the run, so it cannot help the wire to stop the aircraft.
  a.Body()->set_drag(0);
  a.Body()->set_velocity(a.transform().forward() * 25.0f);
  a.isHooked = true;
  // Placed at the hook itself, as if the wire had been caught right here; the distance at the end
  // is measured from this point.
  a.hookPos = a.Hook->position();
  int steps = 0;
  // The limit of 2000 keeps a hook that does not let go from hanging the test; the real demand is
  // the 600 steps, or 12 s, below.
  while (a.isHooked && steps < 2000) {
    w.step();
    ++steps;
  }
  EXPECT_FALSE(a.isHooked);
  EXPECT_LT(steps, 600);
  EXPECT_LE(std::fabs(a.relativeSpeed.z), 0.5f);
  EXPECT_LT(Vec3::distance(a.Hook->position(), a.hookPos), 80.0f) << "held within the wire's run-out";
}

// The engine opened against the wire stretches it far out, where its pull changes the speed in
// one step by more than the band in which a stopped aircraft is let go. Once the engine closes,
// the wire must still stop the aircraft there, not fling it back past the place it caught.
TEST(Hook, AWireStretchedFarOutNeverThrowsTheAircraftBack) {
  constexpr float kStretch = 75;  // metres: a pull of 1.5 m/s a step
  World w;
  Airplane& a = w.parked_player();
  a.Body()->set_velocity(a.transform().forward() * 0.9f);
  a.isHooked = true;
  a.hookPos = a.Hook->position() - a.transform().forward() * kStretch;
  float slowest = 0;
  for (int step = 0; step < 500; ++step) {
    w.step();
    slowest = std::min(slowest, a.relativeSpeed.z);
  }
  EXPECT_FALSE(a.isHooked);
  EXPECT_GT(slowest, -0.5f) << "m/s along the nose: thrown backwards";
}

TEST(Bounds, LeavingTheAreaFailsOnlyTheRunningMissionsPlayer) {
  struct Case {
    bool player;
    int state;
    const char* tag;
    bool fails;
  };
  // Every later row changes one thing in the first: the state, then the player for a computer
  // aircraft, then the tag. Each change alone must prevent the failure state 4.
  const Case cases[] = {{true, 2, "Bound", true}, {true, 3, "Bound", false}, {true, 10, "Bound", false},
                        {false, 2, "Bound", false}, {true, 2, "Untagged", false}};
  for (const Case& c : cases) {
    World w;
    Airplane& a = c.player ? w.player("planes/test/fighter", {0, 300, 0}) : w.computer("planes/test/fighter", {0, 300, 0});
    eng::BoxCollider& area = eng::test::static_box(w.scene, {0, 300, 0}, {3000, 3000, 3000}, 0, "Area");
    area.set_is_trigger(true);
    area.game_object().tag = c.tag;
    w.gc->gameState = c.state;
    a.on_trigger_exit(area);
    EXPECT_EQ(w.gc->gameState == 4, c.fails) << c.player << " " << c.state << " " << c.tag;
  }
}

TEST(Bounds, FlyingOutOfTheVolumeInTheWorld) {
  World w;
  // Sized to 40 so that index 35, the text for leaving the area, exists.
  w.gc->gameText.tarrDynamic.assign(40, "");
  w.gc->gameText.tarrDynamic[35] = "You left the area";
  Airplane& a = w.player("planes/test/fighter", {0, 300, 0});
  a.SetGearUp();
  a.Body()->set_velocity({0, 0, 120});
  eng::BoxCollider& area = eng::test::static_box(w.scene, {0, 300, 0}, {400, 400, 400}, 0, "Area");
  area.set_is_trigger(true);
  area.game_object().tag = "Bound";
  // The volume's far face is at z = 200. At 120 m/s that is about 84 steps of 0.02 s, so 200 steps
  // leave ample room.
  for (int k = 0; k < 200 && w.gc->gameState == 2; ++k) w.step();
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_GT(a.transform().position().z, 190.0f);
}

}  // namespace
