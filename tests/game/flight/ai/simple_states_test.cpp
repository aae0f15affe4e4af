// Route following, take-off, the bombing run, the break manoeuvre and the player's gunners,
// flown in headless scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/combat/weapons/anti_air.h"
#include "game/flight/ai/pilots.h"
#include "support/ai_scenes.h"

using namespace ai_test;
using eng::Vec3;

namespace {

float nose_up_sine(const Airplane& a) { return eng::Vec3::dot(a.transform().forward(), Vec3::up()); }

// Runs state 5 from standstill to hand-over. Each case builds its own world, because the tag and
// `sec_weapon` set at the start decide which state follows above 200 m.
TEST(Takeoff, WaitsRollsClimbsRaisesTheGearAndPicksItsTask) {
  struct Case {
    const char* tag;
    int sec_weapon;
    int state;  // taken above 200 m
  };
  const Case cases[] = {
      {"AirR", 1, 3},  // a hostile fighter goes for the player
      {"AirG", 1, 2},  // a friend patrols
      {"AirR", 4, 2},  // so does an unarmed aircraft
      {"AirR", 6, 0},  // a route-follower flies its route
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " sec_weapon " << c.sec_weapon);
    AiWorld w;
    Airplane& player = w.parked_player({-200, 0, 1500});
    Airplane& a = parked(w, {-1000, 3, -1500}, 0, 5, c.tag);
    a.control.sec_weapon = c.sec_weapon;
    // The delay is counted in steps. The step below and the 99 in the loop use up all 100, so the
    // count reads 0 while the throttle is still closed, and step 101 is the first to open it.
    a.takeoffDelay = 100;
    w.step();
    // Taken after the first step, so a shift during that step does not count against the 1.5 m
    // allowed while waiting.
    const Vec3 start = a.transform().position();

    for (int i = 1; i < 100; ++i) w.step();
    EXPECT_EQ(a.takeoffDelay, 0);
    EXPECT_EQ(a.control.throttle, 0);
    EXPECT_EQ(a.control.joystick, Vec3{});
    EXPECT_LT(Vec3::distance(a.transform().position(), start), 1.5f) << "it waited where it stood";

    w.step();
    EXPECT_GT(a.control.throttle, 0) << "the roll begins in step 101";

    bool level_roll = true;
    int steps = 0;
    // The step cap ends the loop if the aircraft never leaves state 5. The assertion after it then
    // stops the whole test, remaining cases included.
    while (a.ai_state == 5 && steps < 3000) {
      // Height and speed are read before the step, so the attitude is judged against the
      // conditions the step began with.
      float h = a.height;
      int knots = a.knots;
      w.step();
      ++steps;
      // A sine of 0.1 is about 5.7 degrees, up or down. Both limits confine the check to the slow
      // part of the roll, since the nose has to rise later for the climb.
      if (knots < 60 && h < 3 && std::fabs(nose_up_sine(a)) > 0.1f) level_roll = false;
    }
    ASSERT_NE(a.ai_state, 5) << "never climbed past 200 m";
    EXPECT_TRUE(level_roll) << "the nose stays level on the roll";
    EXPECT_GT(a.height, 200);
    EXPECT_NEAR(nose_up_sine(a), 0.2f, 0.08f) << "it climbed at about 11.5 degrees";
    EXPECT_EQ(a.gearState, -1) << "the gear retracts as it leaves the take-off";
    EXPECT_EQ(a.ai_state, c.state);
    EXPECT_EQ(a.enemy.get(), c.state == 3 ? &player.transform() : nullptr);
    EXPECT_FALSE(a.isDead);
  }
}

// One leg of a route per waypoint, each 1500 m on; the orders of a point apply as the aircraft
// sets off toward it.
TEST(Route, GearOrdersAndTheEndOfTheRoute) {
  AiWorld w;
  Airplane& a = flying(w, {0, 600, -3000}, 0, 0, 120);
  // The last argument is scale y, the gear order: 0 leaves the gear alone, 2 lowers it and 1
  // raises it.
  a.waypoint = {&route_point(w, {0, 600, -1500}, 120, 0), &route_point(w, {0, 600, 0}, 120, 2),
                &route_point(w, {0, 600, 1500}, 120, 2), &route_point(w, {0, 600, 3000}, 120, 1)};
  std::vector<int> gear_by_leg(5, 0);  // the gear state seen at the end of each leg
  // Five entries for four legs, because the step that passes the last point leaves `wp_i` at 4 and
  // that value may be used as an index here.
  std::vector<int> requests(5, 0);     // gear toggles started on each leg
  int last_state = a.gearState;
  int steps = 0;
  while (a.wp_i < 4 && steps < 6000) {
    int leg = a.wp_i;
    w.step();
    ++steps;
    // Only the change into a moving state (-1 or -2) counts, so a lowering that goes through -2 to
    // 2 is one request. The index is read after the step, because the step that advances `wp_i`
    // also applies the new point's order.
    if (a.gearState != last_state && (a.gearState == -1 || a.gearState == -2)) requests[a.wp_i] += 1;
    last_state = a.gearState;
    // Uses the index from before the step, so the last value written for a leg is the gear state
    // as that leg ended.
    gear_by_leg[leg] = a.gearState;
  }
  ASSERT_EQ(a.wp_i, 4) << "the route was not flown";
  EXPECT_EQ(requests[0], 0);
  EXPECT_EQ(requests[1], 1) << "setting off toward a point with scale y 2 lowers the gear";
  EXPECT_EQ(gear_by_leg[1], 2);
  EXPECT_EQ(requests[2], 0) << "a second gear-down order with the gear down changes nothing";
  EXPECT_EQ(requests[3], 1) << "scale y 1 raises it";
  EXPECT_EQ(gear_by_leg[3], 1);

  // Past the last point: zero throttle, centred stick, a glide.
  float h0 = a.transform().position().y;
  w.step(600);
  EXPECT_EQ(a.control.throttle, 0);
  EXPECT_EQ(a.control.joystick.x, 0);
  EXPECT_EQ(a.control.joystick.y, 0);
  EXPECT_EQ(a.ai_state, 0);
  EXPECT_LT(a.transform().position().y, h0 - 50) << "it glides down";
  EXPECT_LT(a.relativeSpeed.z, 90);
}

TEST(Route, AnEmptyLastEntryLeadsToThePlayer) {
  AiWorld w;
  Airplane& player = w.parked_player({-500, 0, 1500});
  Airplane& a = flying(w, {0, 600, -6000}, 0, 0, 110);
  a.waypoint = {&route_point(w, {0, 600, -3000}), nullptr};
  // Must come after the route is assigned: it replaces the empty last entry with the player's
  // transform.
  a.InitSpec();  // as the mission does before it sends the aircraft off
  ASSERT_EQ(a.waypoint[1].get(), &player.transform());
  float closest = 1e9f;
  for (int i = 0; i < 4000 && closest > 300; ++i) {
    w.step();
    // Distances count only on the leg to the player. The player is parked at height 0, so an
    // aircraft staying at 600 m could never get within 300 m; it has to descend toward him.
    if (a.wp_i == 1) closest = std::fmin(closest, Vec3::distance(a.transform().position(), player.transform().position()));
  }
  EXPECT_LT(closest, 300) << "past its last point it flies to the player";
  EXPECT_GT(a.relativeSpeed.z, 90) << "at its own speed: the player's scale is no speed order";
}

TEST(Route, HookedOnAWireHandsOff) {
  AiWorld w;
  Airplane& a = flying(w, {0, 600, 0}, 0, 0, 100);
  a.waypoint = {&route_point(w, {500, 600, 1500})};
  w.step(5);
  // Makes sure the throttle was open, so the zero checked below comes from the hook and not from
  // the starting value.
  ASSERT_NE(a.control.throttle, 0);
  a.isHooked = true;
  // Called directly, without a world step, so nothing but this routine can have changed the
  // commands.
  pilot::WPControl(a, a.control);
  EXPECT_EQ(a.control.throttle, 0);
  EXPECT_EQ(a.control.joystick.x, 0);
  EXPECT_EQ(a.control.joystick.y, 0);
}

TEST(BombingRun, ReleasesBetweenCounts61And119EveryTenSteps) {
  AiWorld w;
  Airplane& a = flying(w, {0, 800, 0}, 0, 6, 110);
  a.bombingCount = 0;
  std::vector<int> releases;  // the count at each release
  int steps = 0;
  int opened_at = -1;
  while (a.ai_state == 6 && steps < 400) {
    int count = a.bombingCount;
    w.step();
    ++steps;
    // These checks also run after the step that leaves state 6, so the fixed commands must hold
    // through the hand-over.
    EXPECT_EQ(a.control.throttle, 0.8f);
    EXPECT_EQ(a.control.joystick.x, 0);
    EXPECT_EQ(a.control.joystick.y, 0);
    if (opened_at < 0 && a.control.sec_weapon == 5) opened_at = count;
    // A `bombCount` of 10 after a step is taken as the mark of a release in that step.
    if (a.bombCount == 10) releases.push_back(count);
  }
  EXPECT_EQ(steps, 151) << "counts 0 to 150";
  EXPECT_EQ(opened_at, 30);
  ASSERT_FALSE(releases.empty());
  EXPECT_GE(releases.front(), 61);
  EXPECT_LE(releases.back(), 119);
  for (size_t i = 1; i < releases.size(); ++i) EXPECT_EQ(releases[i] - releases[i - 1], 10);
  // Six releases ten apart span 50 counts, so to fit between 61 and 119 the first must fall from
  // 61 to 69.
  EXPECT_EQ(releases.size(), 6u);
  EXPECT_EQ(a.ai_state, 2);
  EXPECT_EQ(a.control.sec_weapon, 4) << "the bomber goes home unarmed";
  EXPECT_EQ(a.bombingCount, 0);
}

TEST(Break, PatrolsThenHoldsBreakVectorFor151StepsThenTakesNextState) {
  struct Case {
    int delay;
    int next;
  };
  // The delays cover no patrol at all, a long patrol and the shortest one, each with a different
  // state to follow.
  const Case cases[] = {{0, 3}, {40, 2}, {1, 0}};
  const Vec3 stick{0.3f, -0.4f, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "takeoffDelay " << c.delay << " next_state " << c.next);
    AiWorld w;
    Airplane& player = w.parked_player({-200, 0, 1500});
    Airplane& a = flying(w, {0, 1500, 0}, 0, 7, 110);
    a.waypoint = {&route_point(w, {3000, 1500, 3000})};
    a.takeoffDelay = c.delay;
    a.next_state = c.next;
    a.breakVector = stick;
    int held = 0, patrolled = 0;
    int steps = 0;
    while (a.ai_state == 7 && steps < 1000) {
      w.step();
      ++steps;
      // Exact comparison: `breakVector` must reach the stick unchanged. Patrol steps count only
      // before the first held one, so an interruption of the hold adds to neither counter and
      // shows up in the total, which is 40 + 151 = 191 for the second case.
      if (a.control.joystick.x == stick.x && a.control.joystick.y == stick.y) ++held;
      else if (held == 0) ++patrolled;
    }
    EXPECT_EQ(patrolled, c.delay);
    EXPECT_EQ(held, 151);
    EXPECT_EQ(steps, c.delay + 151);
    EXPECT_EQ(a.ai_state, c.next);
    EXPECT_EQ(a.takeoffDelay, 0);
    EXPECT_EQ(a.enemy.get(), c.next == 3 ? &player.transform() : nullptr);
  }
}

TEST(Break, ACountAlreadyPastTheEndStillEnds) {
  AiWorld w;
  Airplane& a = flying(w, {0, 1500, 0}, 0, 7, 110);
  // Far beyond where a normal break ends, so an end test that waited for one exact count would
  // never be met.
  a.takeoffDelay = -500;
  a.next_state = 2;
  w.step();
  EXPECT_EQ(a.ai_state, 2);
  EXPECT_EQ(a.takeoffDelay, 0);
}

TEST(Dispatch, AStateWithoutRoutineKeepsTheCommands) {
  AiWorld w;
  // State 12 has no pilot routine, so the values set below must survive 20 steps bit for bit.
  Airplane& a = flying(w, {0, 1500, 0}, 0, 12, 110);
  a.control.throttle = 0.66f;
  a.control.joystick = {0.1f, -0.2f, 0};
  a.control.gunOn = true;
  w.step(20);
  EXPECT_EQ(a.control.throttle, 0.66f);
  EXPECT_EQ(a.control.joystick.x, 0.1f);
  EXPECT_EQ(a.control.joystick.y, -0.2f);
  EXPECT_TRUE(a.control.gunOn);
}

// The player's gunners aim at the nearest live enemy of a "destroy" objective within 1000 m that
// is in the flight, and keep their aim on a destroyed one until another comes within reach.
TEST(SelectEnemy, PlayersGunnersTakeTheNearestLiveEnemy) {
  AiWorld w;
  Airplane& player = w.player("planes/test/seaplane", {0, 1500, 0});
  player.isTurret = true;
  Airplane& far = flying(w, {0, 1500, 1500}, 0, 12, 110);
  Airplane& near = flying(w, {0, 1500, 800}, 0, 12, 110);
  Airplane& nearest = flying(w, {0, 1500, 400}, 0, 12, 110);
  nearest.isDead = true;
  Objective o;
  o.type = 1;
  // The list starts with an empty entry and is not sorted by distance: out of range at 1500 m,
  // destroyed at 400 m, then the right one at 800 m. Taking the first or simply the closest entry
  // would fail.
  o.enemy = {nullptr, &far.game_object(), &nearest.game_object(), &near.game_object()};
  w.gc->objectives = {o};
  w.gc->obj_index = 0;
  ASSERT_EQ(player.antiAir.size(), 1u);
  AntiAir* gun = player.antiAir[0].get();

  player.SelectEnemy();
  EXPECT_EQ(player.enemy.get(), &near.transform());
  EXPECT_EQ(gun->enemy.get(), &near.transform());

  near.isDead = true;
  player.SelectEnemy();
  EXPECT_EQ(player.enemy.get(), &near.transform()) << "no other live enemy within 1000 m";

  // A switched-off enemy (not in the flight yet) is passed over, however near.
  Airplane& waiting = flying(w, {0, 1500, 300}, 0, 12, 110);
  waiting.game_object().set_active(false);
  // `objectives` holds a copy of `o`, so later changes have to go through the copy.
  w.gc->objectives[0].enemy.push_back(&waiting.game_object());
  // Brings the third aircraft within reach. The one at 800 m is destroyed and the one at 300 m is
  // switched off, which leaves this one at 900 m.
  far.transform().set_position({0, 1500, 900});
  player.SelectEnemy();
  EXPECT_EQ(player.enemy.get(), &far.transform());
  EXPECT_EQ(gun->enemy.get(), &far.transform());

  // Only while the objective is a "destroy" one, and only with manned turrets.
  w.gc->objectives[0].type = 2;
  // Cleared first, because a target kept from before would hide whether a new one was chosen.
  player.enemy = nullptr;
  player.SelectEnemy();
  EXPECT_EQ(player.enemy.get(), nullptr);
  w.gc->objectives[0].type = 1;
  player.isTurret = false;
  player.SelectEnemy();
  EXPECT_EQ(player.enemy.get(), nullptr);
}

}  // namespace
