// Patrolling a route (and the friendly side's hunting), and flying as a wingman.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "game/flight/ai/pilots.h"
#include "support/ai_scenes.h"

using namespace ai_test;
using eng::Quat;
using eng::Vec3;

namespace {

// Leaves height out, so an aircraft far above or below a waypoint still counts as near it.
float horizontal_distance(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  d.y = 0;
  return d.magnitude();
}

TEST(Patrol, CirclesItsLastWaypointToTheRight) {
  AiWorld w;
  Airplane& a = flying(w, {0, 800, 0}, 0, 2, 110);
  eng::Transform& last = route_point(w, {2000, 800, 6000}, 110);
  a.waypoint = {&route_point(w, {0, 800, 3000}, 110), &last};
  int steps = 0;
  // Flies the first leg and most of the second, so the measurements below start close to the last
  // point. The step limit stops the loop if the aircraft never gets there.
  while (horizontal_distance(a.transform().position(), last.position()) > 900 && steps < 4000) {
    w.step();
    ++steps;
  }
  ASSERT_EQ(a.wp_i, 1) << "the first point was passed";

  float turned = 0, left_turns = 0, farthest = 0;
  float heading = a.transform().euler_angles().y;
  int orbit_commands = 0, near_steps = 0;
  for (int i = 0; i < 8000; ++i) {
    // Taken before the step, as the routine sees it, and with 10 m to spare so that no sample
    // falls on the edge of the 1000 m circle.
    bool near = horizontal_distance(a.transform().position(), last.position()) < 990;
    w.step();
    if (near) {
      ++near_steps;
      // An exact comparison works because the orbit command is a fixed value and not the result of
      // a calculation.
      if (a.control.joystick.x == 0.01f) ++orbit_commands;
    }
    float now = a.transform().euler_angles().y;
    float change = eng::mathf::delta_angle(heading, now);
    heading = now;
    // Changes are summed with their sign, so weaving from side to side cancels out and only steady
    // turning to the right reaches 300 degrees.
    turned += change;
    // Adds up the size of the left turns alone: a change of -2 adds 2.
    if (change < 0) left_turns -= change;
    farthest = std::fmax(farthest, horizontal_distance(a.transform().position(), last.position()));
  }
  EXPECT_EQ(a.wp_i, 1) << "the last point is kept";
  EXPECT_EQ(a.ai_state, 2);
  EXPECT_GT(near_steps, 0);
  EXPECT_EQ(orbit_commands, near_steps) << "within 1000 m of the last point the roll command is 0.01";
  EXPECT_GT(turned, 300) << "it keeps turning right";
  EXPECT_LT(left_turns, 10);
  EXPECT_LT(farthest, 5000) << "and stays about its last point";
  EXPECT_GT(a.transform().position().y, 700);
}

TEST(Patrol, ClimbsAndDescendsGentlyAndPullsUpLow) {
  struct Case {
    const char* what;
    float rise;    // of the waypoint
    float height;  // clearance below the aircraft
    float pitch;   // expected command, or NAN for the pull-up
  };
  // Negative is a climb. A rise of 2000 m over 5000 m has a sine of 2000 / 5385 = 0.37, more than
  // the 0.25 behind the expected command, so the steepness is held back and the command stays at
  // half of 0.25.
  const Case cases[] = {
      {"waypoint far above", 2000, 1000, -0.125f},  // climb sine 0.25, half of it, within 0.15
      {"waypoint far below", -2000, 1000, 0.125f},
      {"level", 0, 1000, 0},
      {"low", 0, 150, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AiWorld w;
    Airplane& a = flying(w, {0, 1000, 0}, 0, 2, 110);
    a.waypoint = {&route_point(w, {0, 1000 + c.rise, 5000})};
    // The step moves the aircraft, so pose and velocity are restored after it and the routine is
    // then called once on exact geometry.
    w.step();
    a.transform().set_position_and_rotation({0, 1000, 0}, Quat::identity());
    a.Body()->set_velocity({0, 0, 110});
    a.height = c.height;
    pilot::PatrolControl(a, a.control);
    // NAN is not equal even to itself, so the pull-up row has to be recognised with isnan.
    if (std::isnan(c.pitch)) {
      EXPECT_EQ(a.control.throttle, 1);
      EXPECT_NEAR(a.control.joystick.y, -4, 1e-4f);
    } else {
      EXPECT_NEAR(a.control.joystick.y, c.pitch, 1e-4f);
      EXPECT_GE(a.control.throttle, 0.5f);
    }
  }
}

TEST(Patrol, FriendsHuntTheFirstLiveEnemyAircraftOfADestroyObjective) {
  AiWorld w;
  Airplane& friendly = flying(w, {0, 1000, 0}, 0, 2, 110, "AirG");
  Airplane& hostile = flying(w, {0, 1000, 500}, 0, 2, 110, "AirR");
  Airplane& downed = flying(w, {0, 1000, 1000}, 0, 12, 110);
  Airplane& parked_off = flying(w, {0, 1000, 1500}, 0, 12, 110);
  Airplane& prey = flying(w, {0, 1000, 2000}, 0, 12, 110);
  Target& house = building(w, {-500, 0, 3000});
  w.step();
  downed.isDead = true;
  parked_off.game_object().set_active(false);  // not in the flight yet
  Objective o;
  o.type = 1;
  // Each entry before the prey is passed over for a different reason: null, destroyed, switched
  // off, and a building instead of an aircraft. The prey comes last, so finding it proves that the
  // others were skipped.
  o.enemy = {nullptr, &downed.game_object(), &parked_off.game_object(), &house.game_object(), &prey.game_object()};
  w.gc->objectives = {o};

  pilot::PatrolControl(hostile, hostile.control);
  EXPECT_EQ(hostile.ai_state, 2) << "only the friendly side hunts";
  // The cases that must not start a hunt come first, because a successful call changes the state
  // and the enemy of the friendly aircraft.
  w.gc->objectives[0].type = 2;
  pilot::PatrolControl(friendly, friendly.control);
  EXPECT_EQ(friendly.ai_state, 2) << "and only for a destroy objective";
  w.gc->objectives[0].type = 1;
  pilot::PatrolControl(friendly, friendly.control);
  EXPECT_EQ(friendly.ai_state, 3);
  EXPECT_EQ(friendly.enemy.get(), &prey.transform());
}

TEST(Patrol, FliesThePlayersAircraftHomeAfterTheMission) {
  AiWorld w;
  Airplane& player = w.player(kFighter, {0, 1000, 0});
  player.waypoint = {&route_point(w, {-3000, 1000, 3000})};
  w.step();
  player.Body()->set_velocity({0, 0, 110});
  w.gc->gameState = 3;
  // 400 steps are 8 s, enough for the turn to show in the velocity. The waypoint lies to the left,
  // at negative x.
  w.step(400);
  Vec3 v = player.Body()->velocity();
  EXPECT_LT(v.x, -20) << "it turned left, toward its waypoint";
  EXPECT_FALSE(player.control.gunOn);
}

TEST(Wingman, HoldsStationAndPatrolsWhenTheLeaderIsLost) {
  AiWorld w;
  Airplane& leader = flying(w, {0, 1500, 0}, 0, 0, 110);
  leader.waypoint = {&route_point(w, {3000, 1500, 20000}, 110), &route_point(w, {-3000, 1200, 40000}, 110)};
  // Starts about 390 m from its station and 20 degrees off the leader's heading, so it has to join
  // up before it can hold position.
  Airplane& wingman = flying(w, {-200, 1400, -400}, 20, 1, 100);
  wingman.enemy = &leader.transform();
  eng::Transform& own_route = route_point(w, {-6000, 1500, 0});
  wingman.waypoint = {&own_route};
  float worst = 0;
  for (int i = 0; i < 4000; ++i) {
    w.step();
    Vec3 Fe = leader.transform().forward();
    // Up crossed with forward points to the right, so the station is 50 m to the left and 50 m
    // behind. With the leader at the origin facing +z that is (-50, 0, -50).
    Vec3 r = Vec3::cross(Vec3::up(), Fe).normalized();
    Vec3 station = leader.transform().position() - r * 50.0f - Fe * 50.0f;
    // The first 1000 steps, 20 s, are left for joining up; after that the worst single step
    // counts, not an average.
    if (i >= 1000) worst = std::fmax(worst, Vec3::distance(station, wingman.transform().position()));
    EXPECT_FALSE(wingman.control.gunOn);
  }
  EXPECT_LT(worst, 80) << "station kept within a few tens of metres";
  EXPECT_EQ(wingman.ai_state, 1);

  // Switched on by hand, since the wingman has not fired so far, so that the check below sees the
  // change to patrol turn it off.
  wingman.control.gunOn = true;
  leader.Explode();
  w.step();
  EXPECT_EQ(wingman.ai_state, 2);
  EXPECT_FALSE(wingman.control.gunOn);
  w.step(600);
  Vec3 v = wingman.Body()->velocity();
  EXPECT_LT(v.x, 0) << "it heads for its own route";
}

TEST(Wingman, LowDownTheAimBendsTowardTheSky) {
  AiWorld w;
  Airplane& leader = flying(w, {0, 1000, 100}, 0, 12, 110);
  Airplane& wingman = flying(w, {0, 1000, 0}, 0, 1, 110);
  wingman.enemy = &leader.transform();
  w.step();
  // The pose is reset for every height and the leader stays 300 m below, so only the stored
  // clearance can change the pitch command. Positive pushes the nose down, and 0.3 is the limit on
  // that push.
  for (float height : {1000.0f, 300.0f, 100.0f}) {
    SCOPED_TRACE(testing::Message() << "height " << height);
    leader.transform().set_position_and_rotation({-50, 1000 - 300, 150}, Quat::identity());  // well below
    wingman.transform().set_position_and_rotation({0, 1000, 0}, Quat::identity());
    wingman.Body()->set_velocity({0, 0, 110});
    wingman.height = height;
    pilot::WingmanControl(wingman, wingman.control);
    if (height > 400) {
      EXPECT_NEAR(wingman.control.joystick.y, 0.3f, 1e-5f) << "dives after the leader, limited";
    } else {
      EXPECT_LT(wingman.control.joystick.y, 0.3f) << "pulls toward the sky instead";
    }
    if (height < 200) {
      EXPECT_LT(wingman.control.joystick.y, 0) << "near the ground the sky wins";
    }
  }
}

}  // namespace
