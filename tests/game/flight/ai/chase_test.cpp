// The dogfight: the situations of a chaser, its command limits, guns, ground avoidance, its
// state changes, and flown chases (closing on a target, a head-on pass, weaving).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/flight/ai/pilots.h"
#include "support/ai_scenes.h"

using namespace ai_test;
using eng::Quat;
using eng::Vec3;

namespace {

// One chaser and its enemy, placed by hand after their first step; the chaser's routine is
// then called directly, so each case sees exactly the geometry it sets up.
class ChaseGeometry : public testing::Test {
 protected:
  // Declared before the pointers below, which refer to things created in this world and are filled
  // in by SetUp.
  AiWorld w;
  Airplane* me = nullptr;
  Airplane* enemy = nullptr;
  eng::Transform* home = nullptr;

  void SetUp() override {
    // The number after the heading is the starting ai_state. 3 runs the chase routine, while 12 on
    // the enemy runs no routine, so only the test moves it.
    me = &flying(w, {0, 1000, 0}, 0, 3, 110);
    enemy = &flying(w, {0, 1000, 2000}, 0, 12, 110);
    home = &route_point(w, {0, 1000, 0});
    me->waypoint = {home};
    me->enemy = &enemy->transform();
    // The first step also moves both aircraft, so the pose, velocity and throttle are put back by
    // hand afterwards. Setting them before the step would leave the geometry slightly off.
    w.step();
    me->transform().set_position_and_rotation({0, 1000, 0}, Quat::identity());
    me->Body()->set_velocity({0, 0, 110});
    me->relativeSpeed = {0, 0, 110};
    me->control.throttle = 0.7f;
  }

  // The enemy `bearing` degrees right of the nose, `distance` m away, `rise` m above, flying
  // toward `heading` at `speed`.
  void place(float bearing, float distance, float rise, float heading, float speed = 110) {
    // With the chaser at the origin facing +z, right is +x: a bearing of 90 at 3000 m gives (3000,
    // 1000, 0), and a bearing of 180 at 200 m gives (0, 1000, -200).
    Vec3 p = Quat::euler(0, bearing, 0) * Vec3{0, 0, distance} + Vec3{0, 1000 + rise, 0};
    // The heading is measured in the world, not from the bearing. Equal values mean an enemy
    // flying straight away from the chaser; a heading of 180 with a bearing of 0 means head-on.
    enemy->transform().set_position_and_rotation(p, Quat::euler(0, heading, 0));
    // Must follow the rotation above, because forward() is read from the new pose.
    enemy->Body()->set_velocity(enemy->transform().forward() * speed);
  }

  void run(float height = 1000) {
    // Only the stored clearance changes; the aircraft stays at y = 1000. This lets a case test
    // ground avoidance without moving the geometry.
    me->height = height;
    pilot::ChaseControl(*me, me->control);
  }
};

// Each row is one geometry with the situation number it must give in sub_state. The chaser keeps
// its pose throughout, so the rows differ only in where the enemy is and which way it flies.
TEST_F(ChaseGeometry, SituationsAndCommandLimits) {
  struct Case {
    const char* what;
    float bearing, distance, rise, heading;
    int sub;
    bool limited;     // held to ai_strenthR and ai_strenthP
    float roll_sign;  // expected sign of the roll command, 0 for any
  };
  const Case cases[] = {
      {"ahead, 60 degrees right", 60, 600, 0, 60, 3, true, 1},
      {"ahead, 60 degrees left", -60, 600, 0, -60, 3, true, -1},
      {"within 45 degrees of the nose", 30, 600, 0, 30, 2, false, 1},
      {"far off behind", 150, 1200, 0, 0, 2, false, 1},
      {"behind, across", 120, 600, 0, 90, 4, true, 1},
      {"behind, opposed", 170, 300, 0, 180, 4, true, 0},
      {"on the tail near home", 180, 200, 0, 0, 6, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.bearing, c.distance, c.rise, c.heading);
    run();
    EXPECT_EQ(me->sub_state, c.sub);
    // The small slack allows for rounding when a command sits exactly on its limit. The unlimited
    // rows must exceed the roll limit, which shows that the limit was skipped and not merely out
    // of reach.
    if (c.limited) {
      EXPECT_LE(std::fabs(me->control.joystick.x), me->ai_strenthR + 1e-6f);
      EXPECT_LE(std::fabs(me->control.joystick.y), me->ai_strenthP + 1e-6f);
    } else {
      EXPECT_GT(std::fabs(me->control.joystick.x), me->ai_strenthR) << "full authority";
    }
    if (c.roll_sign != 0) {
      // Multiplying by the expected sign lets one check serve both sides: a left roll of -0.2 with
      // sign -1 gives 0.2, which passes.
      EXPECT_GT(me->control.joystick.x * c.roll_sign, 0);
    }
    EXPECT_GE(me->control.throttle, 0.5f);
    EXPECT_LE(me->control.throttle, 1.0f);
  }
}

TEST_F(ChaseGeometry, OnTheTailFarFromHomeRunsHome) {
  // Home and chaser are both at y = 1000 with x alone differing, so the distances are exactly 8000
  // m here and 4000 m below, one on each side of the 5000 m limit.
  home->set_position({-8000, 1000, 0});  // far to the left
  place(180, 200, 0, 0);
  run();
  EXPECT_EQ(me->sub_state, 5);
  EXPECT_EQ(me->control.throttle, 1);
  EXPECT_LT(me->control.joystick.x, 0) << "rolls left, toward home";
  home->set_position({-4000, 1000, 0});
  run();
  EXPECT_EQ(me->sub_state, 6) << "within 5000 m it weaves instead";
  // An empty route gives no home to measure to, and the routine must cope with that by weaving
  // instead of running.
  me->waypoint.clear();
  run();
  EXPECT_EQ(me->sub_state, 6) << "without a route it is home wherever it is";
}

// Two separate triggers are bracketed, each by a pair of rows: an oncoming enemy breaks the chase
// between 280 and 320 m, while a crossing one must come as close as 70 m. Just outside either
// limit the ordinary pursuit, 2, goes on.
TEST_F(ChaseGeometry, BreaksAwayHeadOnOrAboutToCollide) {
  struct Case {
    const char* what;
    float bearing, distance, heading;
    int sub;
  };
  const Case cases[] = {
      {"head-on at 280 m", 0, 280, 180, 1},
      {"head-on at 320 m", 0, 320, 180, 2},
      {"crossing at 70 m", 10, 70, 90, 1},
      {"crossing at 90 m", 10, 90, 90, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.bearing, c.distance, 0, c.heading);
    run();
    EXPECT_EQ(me->sub_state, c.sub);
    if (c.sub == 1) {
      EXPECT_EQ(me->control.throttle, 1);
      EXPECT_EQ(me->control.joystick.x, 1) << "full right roll";
      EXPECT_EQ(me->control.joystick.y, -1) << "full pull";
    }
  }
}

TEST_F(ChaseGeometry, GunsOnlyLinedUpWithin400m) {
  struct Case {
    float bearing, distance;
    bool fire;
  };
  // The enemy flies away straight ahead; the lead is taken along its path, so the aim stays on
  // the nose.
  const Case cases[] = {{0, 300, true}, {0, 395, true}, {0, 405, false}, {10, 300, true}, {25, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bearing << " degrees, " << c.distance << " m");
    // Passing the bearing as the heading keeps the lead point on the same line. At 300 m the lead
    // is 110 * 300 / 500 = 66 m, so the aim is off the nose by the bearing alone: cos 10 = 0.985
    // passes the 0.95 limit, cos 25 = 0.906 does not. Range is taken to the enemy itself, so 395 m
    // fires although the lead point is about 482 m away.
    place(c.bearing, c.distance, 0, c.bearing);
    run();
    EXPECT_EQ(me->control.gunOn, c.fire);
  }
}

// The rows would otherwise lead to quite different situations, so together they show that the
// pull-up overrides whatever the chase has chosen.
TEST_F(ChaseGeometry, BelowTwoHundredMetresAlwaysPullsUp) {
  struct Case {
    const char* what;
    float bearing, distance, rise, heading;
  };
  const Case cases[] = {
      {"enemy below ahead", 0, 500, -140, 0},
      {"enemy behind", 180, 200, 0, 0},
      {"head-on", 0, 250, 0, 180},
      {"enemy far off", 90, 3000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.bearing, c.distance, c.rise, c.heading);
    run(150);
    EXPECT_EQ(me->control.throttle, 1);
    // With levelDot at 0 this comes to -4. Negative is a pull, and the check below makes sure that
    // the formula has not turned into a push.
    EXPECT_NEAR(me->control.joystick.y, -10 * (me->levelDot + 0.4f), 1e-5f);
    EXPECT_LT(me->control.joystick.y, 0);
  }
  // Between 200 and 800 m only a steep dive triggers it.
  place(0, 500, -140, 0);
  // Positive pitch lowers the nose. The height is 600 m for both angles, so the dive angle alone
  // decides, with the limit somewhere between 30 and 50 degrees.
  me->transform().set_rotation(Quat::euler(50, 0, 0));  // 50 degrees nose down
  run(600);
  EXPECT_NEAR(me->control.joystick.y, -10 * (me->levelDot + 0.4f), 1e-5f);
  me->transform().set_rotation(Quat::euler(30, 0, 0));
  run(600);
  // The margin of 1 keeps a command that merely comes close to the pull-up value from passing as a
  // different one.
  EXPECT_GT(me->control.joystick.y, -10 * (me->levelDot + 0.4f) + 1) << "a gentle dive is left alone";
}

TEST_F(ChaseGeometry, WeavesWithPeriodsOf420And330Steps) {
  place(180, 200, 0, 0);
  me->ai_strenthR = me->ai_strenthP = 10;  // no limits, so the raw waves show
  std::vector<int64_t> roll_flips, pitch_flips;
  float last_x = 0, last_y = 0;
  for (int64_t f = 0; f < 2000; ++f) {
    // The frame counter is set directly and the world is not stepped, so the geometry stays in
    // situation 6 while the waves advance one step at a time.
    w.gc->frame_i = f;
    run();
    ASSERT_EQ(me->sub_state, 6);
    // Frame 0 is left out because last_x does not hold a real sample yet; comparing with its
    // starting 0 could record a false flip.
    if (f > 0 && (me->control.joystick.x > 0) != (last_x > 0)) roll_flips.push_back(f);
    if (f > 0 && (me->control.joystick.y > 0) != (last_y > 0)) pitch_flips.push_back(f);
    last_x = me->control.joystick.x;
    last_y = me->control.joystick.y;
  }
  ASSERT_GE(roll_flips.size(), 4u);
  ASSERT_GE(pitch_flips.size(), 4u);
  // A wave changes sign twice in a period, so the gaps are half periods: 209.4 steps for one of
  // about 419. Flips fall on whole frames, giving gaps of 209 or 210, hence the tolerance of 1.
  for (size_t i = 1; i < roll_flips.size(); ++i) EXPECT_NEAR(roll_flips[i] - roll_flips[i - 1], 209.4, 1.0);
  for (size_t i = 1; i < pitch_flips.size(); ++i) EXPECT_NEAR(pitch_flips[i] - pitch_flips[i - 1], 165.3, 1.0);

  // Another engine pitch, another phase.
  w.gc->frame_i = roll_flips[0];
  // At this frame the roll had only just changed sign, so a command beyond 0.5 shows that the
  // pitch change shifted the wave.
  me->EPitch += 0.05f;
  run();
  EXPECT_GT(std::fabs(me->control.joystick.x), 0.5f);
}

TEST_F(ChaseGeometry, StateChanges) {
  // The enemy lost: a hostile aircraft turns on the live player, anyone else patrols.
  Airplane& player = w.player(kFighter, {0, 2000, 5000});
  w.step();
  // Set by hand so that the player counts as airborne; an enemy on the ground would be strafed
  // instead of chased, as checked further down.
  player.grounded = false;
  struct Case {
    const char* what;
    const char* tag;
    bool player_alive;
    int state;
    bool chases_player;
  };
  const Case cases[] = {
      {"hostile, player alive", "AirR", true, 3, true},
      {"hostile, player down", "AirR", false, 2, false},
      {"friendly", "AirG", true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    me->game_object().tag = c.tag;
    // A run may change the state, the enemy and the gun, so all three are set again for every row.
    // The gun starts on so that switching it off can be seen.
    me->ai_state = 3;
    me->enemy = &enemy->transform();
    me->control.gunOn = true;
    enemy->isDead = true;
    player.isDead = !c.player_alive;
    run();
    EXPECT_EQ(me->ai_state, c.state);
    if (c.chases_player) {
      EXPECT_EQ(me->enemy.get(), &player.transform());
    }
    if (c.state == 2) {
      EXPECT_FALSE(me->control.gunOn);
    }
  }
  player.isDead = false;
  enemy->isDead = false;

  // A switched-off enemy counts as lost too.
  me->game_object().tag = "AirG";
  me->ai_state = 3;
  enemy->game_object().set_active(false);
  run();
  EXPECT_EQ(me->ai_state, 2);
  enemy->game_object().set_active(true);

  // An enemy standing on the ground is strafed instead.
  me->ai_state = 3;
  me->enemy = &enemy->transform();
  enemy->grounded = true;
  me->control.gunOn = true;
  run();
  EXPECT_EQ(me->ai_state, 4);
  // The attack starts in its fly-away phase, 2, so the aircraft gains distance before it turns in
  // for a run.
  EXPECT_EQ(me->sub_state, 2);
  EXPECT_FALSE(me->control.gunOn);
  enemy->grounded = false;

  // A distracted ground attacker goes back to its targets when evadeCount runs out.
  me->ai_state = 3;
  // Starting from 2, the first run counts down to 1 and goes on chasing; the second reaches 0 and
  // hands over in that same call.
  me->evadeCount = 2;
  run();
  EXPECT_EQ(me->ai_state, 3);
  EXPECT_EQ(me->evadeCount, 1);
  me->control.gunOn = true;
  run();
  EXPECT_EQ(me->evadeCount, 0);
  EXPECT_EQ(me->ai_state, 4);
  EXPECT_EQ(me->sub_state, 2);
  // The enemy is cleared so that the ground attack picks its target from the route again and does
  // not go after the aircraft it was chasing.
  EXPECT_EQ(me->enemy.get(), nullptr);
  EXPECT_FALSE(me->control.gunOn);
}

// Flown chases.

TEST(Chase, ClosesToChaseDistanceAndFiresOnlyLinedUpWithin400m) {
  for (float distance : {100.0f, 200.0f}) {
    SCOPED_TRACE(testing::Message() << "chaseDistance " << distance);
    AiWorld w;
    Airplane& target = flying(w, {0, 1500, 1200}, 0, 12, 110);  // no routine: flies straight on
    target.control.throttle = 0.8f;
    // Keeps the target flying however often it is hit, so that the distance can settle over the
    // whole 3000 steps.
    target.isInvincible = true;
    Airplane& chaser = flying(w, {0, 1500, 0}, 0, 3, 110);
    chaser.enemy = &target.transform();
    chaser.chaseDistance = distance;
    float first_shot = -1;
    float min_late = 1e9f, max_late = 0;
    for (int i = 0; i < 3000; ++i) {
      // The routine sees the positions and velocities of the start of the step.
      Vec3 P = chaser.transform().position(), Pe = target.transform().position();
      float mag = (Pe - P).magnitude();
      // Lead for a shot covering 500 m each second: at 400 m that is 0.8 s, or 88 m ahead of a
      // target doing 110. It must be worked out before the step, which moves both aircraft.
      Vec3 aim = Pe + target.Body()->velocity() * (mag / 500);
      float s = Vec3::dot(chaser.transform().forward(), (aim - P).normalized());
      w.step();
      ASSERT_EQ(chaser.control.gunOn, s > 0.95f && mag < 400) << "step " << i;
      if (chaser.control.gunOn && first_shot < 0) first_shot = mag;
      // Only the last 500 steps count toward the distance band; the earlier ones are for closing
      // from 1200 m and settling.
      if (i >= 2500) {
        min_late = std::fmin(min_late, chaser.mag);
        max_late = std::fmax(max_late, chaser.mag);
      }
    }
    EXPECT_GT(first_shot, 380) << "opens fire as soon as it is within 400 m";
    EXPECT_GT(min_late, distance - 15);
    EXPECT_LT(max_late, distance + 15);
  }
}

TEST(Chase, HeadOnBothBreakRightAndUpAndPass) {
  AiWorld w;
  Airplane& a = flying(w, {0, 1500, 0}, 0, 3, 110);
  // They close at about 220 m/s, or 4.4 m in a 0.02 s step, so 560 m shrinks to the 300 m break
  // distance in about 60 steps. The 300 steps flown cover the whole pass.
  Airplane& b = flying(w, {0, 1500, 560}, 180, 3, 110);
  a.enemy = &b.transform();
  b.enemy = &a.transform();
  a.isInvincible = b.isInvincible = true;
  bool broke_a = false, broke_b = false;
  float closest = 1e9f;
  for (int i = 0; i < 300; ++i) {
    w.step();
    // The commands are checked only on the first step of the break, before the turn changes the
    // geometry.
    if (a.sub_state == 1 && !broke_a) {
      broke_a = true;
      EXPECT_EQ(a.control.throttle, 1);
      EXPECT_GT(a.control.joystick.x, 0);
      EXPECT_LT(a.control.joystick.y, 0);
      EXPECT_LT(a.mag, 300);
    }
    if (b.sub_state == 1 && !broke_b) {
      broke_b = true;
      EXPECT_EQ(b.control.throttle, 1);
      EXPECT_GT(b.control.joystick.x, 0);
      EXPECT_LT(b.control.joystick.y, 0);
    }
    // Sampled after every step, so the check at the end covers the whole pass and not just its
    // final position.
    closest = std::fmin(closest, Vec3::distance(a.transform().position(), b.transform().position()));
  }
  EXPECT_TRUE(broke_a);
  EXPECT_TRUE(broke_b);
  EXPECT_FALSE(a.isDead);
  EXPECT_FALSE(b.isDead);
  EXPECT_GT(closest, 15) << "they passed each other";
}

TEST(Chase, LowChaserNeverFollowsItsEnemyIntoTheGround) {
  AiWorld w;
  // The target flies at 60 m, well inside the height band where the chaser must pull up, so
  // following it faithfully would take the chaser too low.
  Airplane& target = flying(w, {0, 60, 700}, 0, 12, 110);
  target.control.throttle = 0.8f;
  target.isInvincible = true;
  Airplane& chaser = flying(w, {0, 400, 0}, 0, 3, 110);
  chaser.enemy = &target.transform();
  float lowest = 1e9f;
  for (int i = 0; i < 1500; ++i) {
    w.step();
    lowest = std::fmin(lowest, chaser.transform().position().y);
  }
  EXPECT_FALSE(chaser.isDead);
  EXPECT_GT(lowest, 100);
}

}  // namespace
