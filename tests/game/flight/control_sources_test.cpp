// The choice of control source, the hands-off sources, the pilot seam and the replay frames.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/flight/pilot_routines.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Common start: the player's aircraft in the air with its gear up, moving at 100 m/s and one step
// old. Input overrides and pilot routines are global, so the destructor resets both to keep them
// from leaking into the next test.
struct Flight {
  World w;
  // Refers to an aircraft inside `w`, so `w` has to be declared first: members are initialised in
  // order of declaration.
  Airplane& a = w.player("planes/test/fighter", {0, 500, 0});
  Flight() {
    eng::input().clear_overrides();
    a.SetGearUp();
    a.Body()->set_velocity({0, 0, 100});
    w.step();
  }
  ~Flight() {
    eng::input().clear_overrides();
    pilotRoutines() = PilotRoutines{};
  }
};

TEST(ControlSources, TheComputerPilotIsCalledByItsState) {
  Flight f;
  // Static, so that lambdas without captures can still reach it. It outlives the test body, hence
  // the clear on the next line.
  static std::vector<int> calls;
  calls.clear();
  PilotRoutines& t = pilotRoutines();
  t.WPControl = [](Airplane&, PlaneControl&) { calls.push_back(0); };
  t.WingmanControl = [](Airplane&, PlaneControl&) { calls.push_back(1); };
  t.PatrolControl = [](Airplane&, PlaneControl&) { calls.push_back(2); };
  t.ChaseControl = [](Airplane&, PlaneControl&) { calls.push_back(3); };
  t.GroundAttackControl = [](Airplane&, PlaneControl&) { calls.push_back(4); };
  t.TakeoffControl = [](Airplane&, PlaneControl&) { calls.push_back(5); };
  t.BombingControl = [](Airplane&, PlaneControl&) { calls.push_back(6); };
  t.BreakControl = [](Airplane&, PlaneControl&) { calls.push_back(7); };
  Airplane& ai = f.w.computer("planes/test/fighter", {0, 500, 600});
  f.w.step();
  // Drops whatever the world step recorded, so that only the direct calls below are counted.
  calls.clear();
  // 8 and -1 lie just outside the states that have a routine. They must add nothing, which leaves
  // eight calls from ten states.
  for (int state : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}) {
    ai.ai_state = state;
    ai.UpdateControl();
  }
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "other states run nothing";
  ai.isDead = true;
  ai.control.throttle = 0.7f;
  ai.UpdateControl();
  // Still the eight calls from the loop: the update after the aircraft's destruction added none.
  EXPECT_EQ(calls.size(), 8u) << "a destroyed aircraft is flown by nobody";
  EXPECT_EQ(ai.control.throttle, 0.0f);
}

TEST(ControlSources, WithoutRoutinesAComputerAircraftKeepsItsCommands) {
  Flight f;
  Airplane& ai = f.w.computer("planes/test/fighter", {0, 500, 600});
  ai.ai_state = 3;
  f.w.step();
  ai.control.throttle = 0.65f;
  ai.control.joystick = {0.2f, -0.1f, 0};
  f.w.step(3);
  EXPECT_EQ(ai.control.throttle, 0.65f);
  EXPECT_NEAR(ai.control.joystick.x, 0.2f, 1e-6f);
}

TEST(ControlSources, DeadAndNeutralSources) {
  Flight f;
  f.a.control.throttle = 0.8f;
  f.a.control.gunOn = f.a.gunOnPC = f.a.bombkey = f.a.switchKey = true;
  f.w.cam->shake = true;
  f.a.control.joystick = {0.3f, 0.3f, 0.3f};
  f.a.DeadControl();
  EXPECT_EQ(f.a.control.throttle, 0.0f);
  EXPECT_EQ(f.a.control.joystick, Vec3{});
  EXPECT_FALSE(f.a.control.gunOn || f.a.gunOnPC || f.a.bombkey || f.a.switchKey || f.w.cam->shake);

  struct Case {
    bool computer;
    int knots;
    float throttle_after;
  };
  // While moving, the player's throttle stays at 0.8 and a computer aircraft's goes to 0.7. At
  // zero knots or below, as with -3, both are closed.
  for (Case c : {Case{false, 100, 0.8f}, Case{false, 0, 0}, Case{true, 100, 0.7f}, Case{true, -3, 0}}) {
    Airplane& p = c.computer ? f.w.computer("planes/test/fighter", {0, 500, 900}) : f.a;
    p.control.throttle = 0.8f;
    p.knots = c.knots;
    p.control.gunOn = true;
    p.control.joystick = {0.3f, 0.3f, 0};
    p.NeutralControl();
    EXPECT_EQ(p.control.throttle, c.throttle_after) << c.computer << " " << c.knots;
    EXPECT_FALSE(p.control.gunOn);
    EXPECT_EQ(p.control.joystick, Vec3{});
  }
}

TEST(ControlSources, AfterTheMissionThePlayerIsFlownOnAndNothingIsRecorded) {
  Flight f;
  static int patrols = 0;
  patrols = 0;
  pilotRoutines().PatrolControl = [](Airplane&, PlaneControl&) { ++patrols; };
  int recorded = f.a.replay_i;
  f.w.gc->gameState = 3;
  f.a.gunOnPC = true;
  f.w.step(4);
  EXPECT_EQ(patrols, 4) << "moving: the patrol pilot flies it";
  EXPECT_FALSE(f.a.control.gunOn);
  EXPECT_EQ(f.a.replay_i, recorded);
  // Stops the aircraft, so that the source should change from the patrol pilot to the neutral one.
  f.a.Body()->set_velocity({});
  f.w.step(2);
  // Four calls came from the moving steps. One more is allowed, for a step that still goes by the
  // speed measured before the stop.
  EXPECT_LE(patrols, 5) << "standing still: the neutral source";
  EXPECT_EQ(f.a.control.throttle, 0.0f);
}

TEST(ControlSources, TheFlightDistanceAddsTheForwardSpeedOfEveryLiveStep) {
  Flight f;
  double d = f.w.gc->distance;
  // Read before the step, because that is the speed the step adds. The sum is not scaled by the
  // step's length: at about 100 m/s, one step adds about 100.
  float rel = f.a.relativeSpeed.z;
  f.w.step();
  EXPECT_NEAR(f.w.gc->distance - d, rel, 1e-3);
}

TEST(Replay, EveryLiveStepIsRecordedAsTheStepUsesIt) {
  Flight f;
  // The fixture's own step comes earlier, so the index is rewound to put the next frame in slot 0.
  f.a.replay_i = 0;
  f.a.control.sec_weapon = 3;
  eng::input().set_axis_override("Horizontal", 1);
  f.a.control.gearMove = true;  // from the gear button, before the step
  f.a.control.bombdrop = true;
  f.w.step();
  const PlaneControl& first = f.a.replay[0];
  EXPECT_TRUE(first.gearMove) << "recorded before the gear consumes the request";
  EXPECT_TRUE(first.bombdrop);
  EXPECT_EQ(first.sec_weapon, 3);
  // An axis held at 1 gives 0.21 in this step, so the frame stores the stick as worked out for the
  // aircraft, not the raw input.
  EXPECT_NEAR(first.joystick.x, 0.21f, 1e-5f);
  f.a.gunOnTouch = true;
  f.w.step();
  EXPECT_TRUE(f.a.replay[1].gunOn);
  // The gear request lasts for one step and must not be repeated in the next frame.
  EXPECT_FALSE(f.a.replay[1].gearMove);
  EXPECT_EQ(f.a.replay_i, 2);
  // The buffer's end: nothing more is kept.
  f.a.replay_i = f.a.ReplayMax;
  // With the index at the end of the buffer, a further step must not move it on.
  f.w.step();
  EXPECT_EQ(f.a.replay_i, f.a.ReplayMax);
}

TEST(Replay, OnlyThePlayersLiveFlightIsRecorded) {
  Flight f;
  Airplane& ai = f.w.computer("planes/test/fighter", {0, 500, 900});
  f.w.step(3);
  EXPECT_EQ(ai.replay_i, 0);
  // Switches the same flight to playback. The index must then stand still, or playback would write
  // over the frames it reads.
  f.w.gc->launch.isReplay = 1;
  int before = f.a.replay_i;
  f.w.step(3);
  EXPECT_EQ(f.a.replay_i, before) << "a replay plays frames and records none";
}

TEST(Replay, PlaybackRepeatsTheFramesAndThenHoldsTheLast) {
  Flight f;
  f.w.gc->launch.isReplay = 1;
  f.a.replay_i = 0;
  // With a total of 4, the index stops at 3. Calls one to three play frames 0 to 2, and calls four
  // and five leave the commands of frame 2 in place.
  f.a.total_i = 4;
  f.a.replay[0] = {0.9f, {0.1f, 0, 0}, false, true, false, 2};
  f.a.replay[1] = {0.8f, {0.2f, 0, 0}, false, false, false, 2};
  f.a.replay[2] = {0.7f, {0.3f, 0, 0}, false, true, false, 3};
  f.a.replay[3] = {0.1f, {0.4f, 0, 0}, false, false, false, 0};  // the last frame is not played
  std::vector<float> throttles;
  for (int k = 0; k < 5; ++k) {
    f.a.ReplayControl();
    throttles.push_back(f.a.control.throttle);
    if (k == 0) {
      EXPECT_TRUE(f.w.cam->shake) << "the shake follows the replayed guns";
    }
  }
  EXPECT_EQ(throttles, (std::vector<float>{0.9f, 0.8f, 0.7f, 0.7f, 0.7f}));
  // Weapon 3 comes from frame 2. Frame 3 holds 0, so this also shows that the last frame was never
  // applied.
  EXPECT_EQ(f.a.control.sec_weapon, 3);
  EXPECT_EQ(f.a.replay_i, 3);
}

}  // namespace
