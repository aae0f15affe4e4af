// Gun runs on ground targets: the approach, the dive, the pull-out and the return; the order of
// targets and the end of the list; the kamikaze; the player drawing an attacker away.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/flight/ai/pilots.h"
#include "support/ai_scenes.h"

using namespace ai_test;
using eng::Vec3;

namespace {

// The distance the routine measures: to the target led by one second of its velocity (a
// building stands still).
float lead_distance(const Airplane& a, const Target& t) {
  return Vec3::distance(a.transform().position(), t.transform().position());
}

// Follows the phase number through repeated runs: 0 is the approach, 1 the dive and 2 the
// fly-away. The limits are checked at the step where the phase changes.
TEST(GroundAttack, ApproachDivePullOutAndComeBack) {
  AiWorld w;
  // The large number of hit points keeps the building standing through every run; losing it would
  // end the attack early.
  Target& house = building(w, {-1000, 0, 1500}, 1000000);
  Airplane& a = flying(w, {-1000, 300, 0}, 0, 4, 110);
  a.waypoint = {&house.transform(), &route_point(w, {-5000, 500, 0})};
  const float start_y = a.transform().position().y;
  // Starts with the approach already entered, so only changes are added and phases[1] is the first
  // new phase.
  std::vector<int> phases{0};
  int shots = 0;
  for (int i = 0; i < 4000; ++i) {
    // Read before the step, since the routine decides on the state at its start. At around 110 m/s
    // a step covers about 2 m, which is why the checks below allow 10 m past a limit.
    float mag = lead_distance(a, house);
    float height = a.height;
    int before = a.sub_state;
    w.step();
    int now = a.sub_state;
    if (now != phases.back()) phases.push_back(now);
    if (now == 0) {
      EXPECT_EQ(a.control.throttle, 1);
      EXPECT_GE(mag, 1000);
    }
    if (before == 0 && now == 1) {
      EXPECT_GT(mag, 990) << "the dive begins 1000 m from the target";
      // The size is 2 only at the first dive. Later dives begin from whatever height the return
      // left, so the climb above the starting height is not asked of them.
      if (phases.size() == 2) {
        EXPECT_GT(a.transform().position().y, start_y + 20) << "after climbing toward the point above it";
      }
    }
    if (now == 1) {
      EXPECT_EQ(a.control.throttle, 0.3f);
    }
    if (before == 1 && now == 2) {
      EXPECT_LT(mag, 200);
      EXPECT_GT(mag, 190) << "pulls out 200 m from it";
    }
    if (before == 2 && now == 0) {
      EXPECT_GT(mag, 1000);
      // Distance alone does not end the fly-away: the aircraft must also be between 300 and 600 m
      // up before it turns back.
      EXPECT_GT(height, 300);
      EXPECT_LT(height, 600);
    }
    if (a.control.gunOn) {
      ++shots;
      EXPECT_EQ(now, 1) << "guns only in the dive";
      EXPECT_LT(mag, 800);
    }
    ASSERT_FALSE(a.isDead) << "step " << i;
  }
  // Two runs give 0, 1, 2, 0, 1, 2, which is six entries including the one put in at the start.
  EXPECT_GE(phases.size(), 6u) << "two full runs";
  EXPECT_EQ(phases[1], 1);
  EXPECT_EQ(phases[2], 2);
  EXPECT_EQ(phases[3], 0);
  EXPECT_GT(shots, 0);
  EXPECT_LT(house.blood, house.fullblood) << "its guns hit the building";
}

TEST(GroundAttack, OnlyTheFlyAwayPullsUpNearTheGround) {
  struct Case {
    int sub;
    bool kamikaze;
    bool pulls_up;
  };
  // A dive ends 200 m from a target on the ground, so it has to be allowed below the height at
  // which other routines pull up. Of these phases only the fly-away keeps that protection.
  const Case cases[] = {{2, false, true}, {1, false, false}, {1, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.sub << (c.kamikaze ? " kamikaze" : ""));
    AiWorld w;
    Target& house = building(w, {0, 0, 700});
    Airplane& a = flying(w, {0, 150, 0}, 0, 4, 110);
    a.waypoint = {&house.transform()};
    w.step();
    a.transform().set_position_and_rotation({0, 150, 0}, eng::Quat::euler(30, 0, 0));  // diving
    a.Body()->set_velocity(a.transform().forward() * 110.0f);
    // The routine is called directly below, so the clearance is set by hand to match the new pose.
    a.height = 150;
    a.sub_state = c.sub;
    a.kamikaze = c.kamikaze;
    pilot::GroundAttackControl(a, a.control);
    if (c.pulls_up) {
      EXPECT_EQ(a.control.throttle, 1);
      EXPECT_NEAR(a.control.joystick.y, -10 * (a.levelDot + 0.4f), 1e-5f);
    } else {
      EXPECT_NE(a.control.joystick.y, -10 * (a.levelDot + 0.4f));
    }
  }
}

TEST(GroundAttack, StrafesAGunEmplacement) {
  AiWorld w;
  eng::GameObject& gun = w.instantiate("targets/flak_gun", {-1000, 0, 1500});
  Target* t = gun.get_component<Target>();
  ASSERT_NE(t, nullptr);
  Airplane& a = flying(w, {-1000, 600, 0}, 0, 4, 110, "AirG");
  a.waypoint = {&gun.transform(), &route_point(w, {-5000, 500, 0})};
  int steps = 0;
  // The step limit ends the loop if the gun is never destroyed; the check after it then reports
  // the failure.
  while (!t->isDead && steps < 4000) {
    w.step();
    ++steps;
  }
  EXPECT_TRUE(t->isDead);
  EXPECT_FALSE(a.isDead);
  // The loop stops as soon as the target is dead, so one more step is needed for the routine to
  // notice it. The remaining entry is a plain route point, which is not a target.
  w.step();
  EXPECT_EQ(a.ai_state, 2) << "nothing left to attack";
}

TEST(GroundAttack, TargetsInTurnThenLeaves) {
  struct Case {
    const char* what;
    const char* tag;
    bool with_player;
    int state;  // after the last target
  };
  const Case cases[] = {
      {"hostile, player flying", "AirR", true, 3},
      {"hostile, no player", "AirR", false, 2},
      {"friendly", "AirG", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AiWorld w;
    // Null in the row without a player. It is dereferenced only when the expected state is 3, and
    // that row has one.
    Airplane* player = c.with_player ? &w.player(kFighter, {3000, 3000, 3000}) : nullptr;
    Target& first = building(w, {-1000, 0, 1500});
    Target& second = building(w, {-1500, 0, 1500});
    eng::Transform& away = route_point(w, {-5000, 500, 0});
    Airplane& a = flying(w, {-1000, 600, 0}, 0, 4, 110, c.tag);
    // The leading null must be skipped, so the first target is found at index 1. The last entry is
    // a route point, and reaching it at index 3 ends the attack.
    a.waypoint = {nullptr, &first.transform(), &second.transform(), &away};
    w.step();
    EXPECT_EQ(a.enemy.get(), &first.transform()) << "the first entry that exists";
    EXPECT_EQ(a.wp_i, 1);

    first.Hit(100000, nullptr);
    w.step();
    EXPECT_EQ(a.enemy.get(), &second.transform());
    EXPECT_EQ(a.wp_i, 2);
    EXPECT_EQ(a.sub_state, 2) << "flies away before turning back for it";
    EXPECT_EQ(a.ai_state, 4);

    // Switched on by hand so that the check below sees the routine turn it off.
    a.control.gunOn = true;
    second.Hit(100000, nullptr);
    w.step();
    EXPECT_EQ(a.wp_i, 3);
    EXPECT_EQ(a.ai_state, c.state);
    if (c.state == 3) {
      EXPECT_EQ(a.enemy.get(), &player->transform());
    } else {
      EXPECT_FALSE(a.control.gunOn);
    }
  }
}

TEST(GroundAttack, AListWithNothingLeftEndsTheAttack) {
  AiWorld w;
  Airplane& player = w.player(kFighter, {3000, 3000, 3000});
  Airplane& hostile = flying(w, {-1000, 600, 0}, 0, 4, 110, "AirR");
  Airplane& friendly = flying(w, {-1000, 600, 500}, 0, 4, 110, "AirG");
  // One list holds only a null and the other is empty; both must end the attack on the first step,
  // without a target ever having been chosen.
  hostile.waypoint = {nullptr};
  friendly.waypoint = {};
  w.step();
  EXPECT_EQ(hostile.ai_state, 3);
  EXPECT_EQ(hostile.enemy.get(), &player.transform());
  EXPECT_EQ(friendly.ai_state, 2);
}

TEST(GroundAttack, AircraftInTheList) {
  AiWorld w;
  Airplane& player = w.player(kFighter, {3000, 3000, 3000});
  Airplane& flyer = flying(w, {-1000, 800, 3000}, 0, 12, 110);
  Airplane& standing = parked(w, {-1000, 3, 1500}, 0, 12);
  Airplane& a = flying(w, {-1000, 600, 0}, 0, 4, 110);
  a.waypoint = {&standing.transform(), &flyer.transform(), &player.transform()};
  w.step(20);
  EXPECT_EQ(a.ai_state, 4) << "a parked aircraft is strafed like any target";
  EXPECT_EQ(a.enemy.get(), &standing.transform());

  standing.isDead = true;
  a.control.gunOn = true;
  // The change takes two steps: this one moves on to the next entry while still attacking, and the
  // next finds that entry airborne and starts the chase.
  w.step();
  EXPECT_EQ(a.enemy.get(), &flyer.transform());
  w.step();
  EXPECT_EQ(a.ai_state, 3) << "an airborne one is dogfought";
  EXPECT_EQ(a.sub_state, 0);
  EXPECT_EQ(a.enemy.get(), &flyer.transform());

  // A route ending at the player: once the player is down the attacker patrols.
  a.ai_state = 4;
  // The player is put in as the target directly, so this case does not depend on how the chase
  // before it would have ended.
  a.enemy = &player.transform();
  player.isDead = true;
  w.step();
  EXPECT_EQ(a.ai_state, 2);
  EXPECT_FALSE(a.control.gunOn);
}

TEST(GroundAttack, KamikazeNeverFiresNorPullsOut) {
  AiWorld w;
  Target& house = building(w, {-1000, 0, 1500}, 1000000);
  Airplane& a = flying(w, {-1000, 600, 0}, 0, 4, 110);
  a.waypoint = {&house.transform()};
  a.kamikaze = true;
  bool dived = false;
  int steps = 0;
  while (!a.isDead && steps < 3000) {
    w.step();
    ++steps;
    EXPECT_FALSE(a.control.gunOn);
    if (a.sub_state == 1) dived = true;
    // Once the dive has begun, the phase must stay at 1 on every step until impact, even inside
    // the 200 m where an ordinary attacker pulls out.
    if (dived) {
      EXPECT_EQ(a.sub_state, 1) << "step " << steps;
    }
  }
  EXPECT_TRUE(dived);
  EXPECT_TRUE(a.isDead) << "it flew into its target";
  // Measured from a point 5 m above the building's origin, so that a crash elsewhere on the ground
  // does not pass as a hit.
  EXPECT_LT(Vec3::distance(a.transform().position(), house.transform().position() + Vec3{0, 5, 0}), 30);
}

TEST(GroundAttack, HitByThePlayerItChasesThenReturns) {
  AiWorld w;
  Airplane& player = w.player(kFighter, {-1000, 2000, -2000});
  Target& house = building(w, {-1000, 0, 1500});
  Airplane& a = flying(w, {-1000, 600, 0}, 0, 4, 110);
  a.waypoint = {&house.transform(), &route_point(w, {-5000, 500, 0})};
  w.step();
  player.Body()->set_velocity({0, 0, 110});
  a.Hit(1, &player);
  EXPECT_EQ(a.ai_state, 3);
  EXPECT_EQ(a.enemy.get(), &player.transform());
  EXPECT_EQ(a.evadeCount, 150);
  // The count of 150 is 3 s of 0.02 s steps. These 149 steps leave it at 1, and the step after the
  // loop brings it to 0 and ends the chase.
  for (int i = 1; i < 150; ++i) {
    w.step();
    ASSERT_EQ(a.ai_state, 3) << "step " << i;
  }
  w.step();
  EXPECT_EQ(a.ai_state, 4);
  EXPECT_EQ(a.sub_state, 2);
  EXPECT_FALSE(a.control.gunOn);
  // The chase ends with no enemy set, so a further step is needed for the attack routine to choose
  // from the list again.
  w.step();
  EXPECT_EQ(a.enemy.get(), &house.transform()) << "back to its first target";
  EXPECT_EQ(a.wp_i, 0);
}

}  // namespace
