// The target lock, the read-outs and stall warning, the bullet holes and the clock format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/quat.h"
#include "game/combat/targets/target.h"
#include "game/mission/hud/hud_fixture.h"

using hud_test::HudWorld;

namespace {

// A point `range` units away, `degrees` to the right of straight ahead (+z) of a player at the origin.
eng::Vec3 Off(float range, float degrees) {
  const float a = degrees * eng::kDeg2Rad;
  return {range * std::sin(a), 0, range * std::cos(a)};
}

float AngleTo(eng::Quat q, eng::Vec3 point) {
  return eng::Quat::angle(q, eng::Quat::look_rotation(point, eng::Vec3::up()));
}

TEST(HudLock, TheSmallestAngleWinsAndTiesGoToTheLowerIndex) {
  struct Enemy {
    const char* tag;
    float range, degrees;
    bool dead;
  };
  struct Case {
    const char* name;
    std::vector<Enemy> enemies;
    int locked;  // index, -1 none
  };
  // Angle decides, not distance: at 0.6 degrees the enemy 200 units away loses to the one 250 away
  // at 0.3. The rows that expect no lock each break one condition only and keep angle and range
  // otherwise well within the limits.
  const Case cases[] = {
      {"one dead ahead", {{"AirR", 200, 0.2f, false}}, 0},
      {"smaller angle wins", {{"AirR", 200, 0.6f, false}, {"AirR", 250, 0.3f, false}}, 1},
      {"smaller angle first", {{"AirR", 200, 0.3f, false}, {"AirR", 250, 0.6f, false}}, 0},
      {"equal angles: lower index", {{"AirR", 200, 0.4f, false}, {"AirR", 200, 0.4f, false}}, 0},
      {"outside one degree", {{"AirR", 200, 1.5f, false}}, -1},
      {"beyond 300 units", {{"AirR", 310, 0.1f, false}}, -1},
      {"dead enemies", {{"AirR", 200, 0.1f, true}}, -1},
      {"friends never lock", {{"AirG", 200, 0.1f, false}}, -1},
      {"ships never lock", {{"ShipR", 200, 0.1f, false}}, -1},
  };
  for (const Case& c : cases) {
    HudWorld w;
    w.Player({0, 0, 0});
    std::vector<eng::GameObject*> marked;
    for (const Enemy& e : c.enemies) {
      eng::GameObject& go = w.Marked(e.tag, Off(e.range, e.degrees));
      go.get_component<Target>()->isDead = e.dead;
      marked.push_back(&go);
    }
    w.Mark(marked);
    w.display->UpdateLock();
    EXPECT_EQ(w.display->gunLock, c.locked >= 0) << c.name;
    const eng::Color cross = w.display->GUI_cross->color;
    if (c.locked < 0) {
      EXPECT_EQ(cross.g, 1) << c.name << ": white cross";
      continue;
    }
    EXPECT_EQ(cross.r, 1) << c.name;
    EXPECT_EQ(cross.g, 0) << c.name << ": red cross";
    // gunLock does not say which enemy won, so the rotation has to: where the two angles differ
    // they are 0.3 degrees apart, thirty times the tolerance.
    const eng::Vec3 at = marked[static_cast<size_t>(c.locked)]->transform().position();
    EXPECT_LT(AngleTo(w.display->lockRotation, at), 1e-2f) << c.name;
  }
}

TEST(HudLock, AimsAtTheLeadPointNotTheTarget) {
  // A crossing target 200 units ahead flying at 100 m/s: its lead point is 20 units to the side.
  HudWorld w;
  w.Player({0, 0, 0});
  // With a lead of about a millisecond per unit of range, 0.2 s at 100 m/s carries the target from
  // x = -20 to about x = 0, where the nose already points.
  w.Mark({&w.Marked("AirR", {-20, 0, 200}, true, {100, 0, 0})});
  w.display->UpdateLock();
  EXPECT_TRUE(w.display->gunLock);
  // Turned onto the target, the nose is atan(20 / 200), about 5.7 degrees, off the lead point and
  // so outside the one-degree limit. The second update must also undo the lock that the first one
  // set.
  w.gc->player->transform().set_rotation(eng::Quat::look_rotation({-20, 0, 200}));
  w.display->UpdateLock();
  EXPECT_FALSE(w.display->gunLock) << "pointing at the target itself misses the lead";
  EXPECT_EQ(w.display->GUI_cross->color.g, 1) << "the cross turns white again";
}

TEST(HudReadouts, SpeedAltitudeAndHealth) {
  HudWorld w;
  Airplane& me = w.Player();
  me.knots = 187;
  me.feet = 4321;
  me.fullblood = 120;
  me.blood = 30;
  w.display->on_gui();
  EXPECT_EQ(w.display->ui_speed->text, "187");
  EXPECT_EQ(w.display->ui_alt->text, "4321");
  EXPECT_FLOAT_EQ(w.display->ui_blood->local_scale().x, 0.25f);
}

TEST(HudReadouts, TheEnemyBarShowsOnceSomethingIsHit) {
  HudWorld w;
  w.Player();
  eng::GameObject& frame = w.At("Control/EnemyHealth");
  w.Frame();
  EXPECT_FALSE(frame.active_self()) << "no hit yet: no empty bar";
  w.gc->enemyHealth = 0.4f;
  w.Frame();
  EXPECT_TRUE(frame.active_self());
  EXPECT_FLOAT_EQ(w.display->ui_eblood->local_scale().x, 0.4f);
}

TEST(HudReadouts, StallWarningAppearsBelow60AndClearsAbove70) {
  struct Case {
    float height;
    int knots;
    bool shownBefore, shownAfter;
  };
  // From 60 to 70 knots inclusive the warning keeps its previous state, so 65 appears twice with
  // opposite results and a speed hovering at one limit cannot make it flicker. Height counts too:
  // at 50 knots, 2 units up clears the warning and 4 leaves it as it was, while at 100 a speed
  // below 60 raises it.
  const Case cases[] = {
      {100, 55, false, true},  {100, 59, false, true},  {100, 60, false, false}, {100, 65, false, false},
      {100, 65, true, true},   {100, 70, true, true},   {100, 71, true, false},  {2, 50, true, false},
      {2, 50, false, false},   {4, 50, false, false},   {4, 50, true, true},
  };
  for (const Case& c : cases) {
    HudWorld w;
    Airplane& me = w.Player();
    me.height = c.height;
    me.knots = c.knots;
    w.display->ui_stall->set_active(c.shownBefore);
    w.display->on_gui();
    EXPECT_EQ(w.display->ui_stall->active_self(), c.shownAfter)
        << "height " << c.height << ", " << c.knots << " knots, shown before " << c.shownBefore;
  }
}

TEST(HudBulletHoles, FadeOverAHundredStepsAndRestartOnANewHit) {
  HudWorld w;
  auto& holes = w.display->ui_BH;
  w.gc->InitBH(2);
  w.Frame();
  EXPECT_TRUE(holes[2]->game_object().active_self());
  // Still exactly 1 after a frame: drawing must not advance the fade, only the UpdateBH calls
  // below do.
  EXPECT_EQ(holes[2]->color.a, 1);
  for (int k = 0; k < 50; ++k) w.gc->UpdateBH();
  w.Frame();
  EXPECT_NEAR(holes[2]->color.a, 0.5f, 1e-4f);
  w.gc->InitBH(2);  // hit again: full strength, counting anew
  for (int k = 0; k < 99; ++k) w.gc->UpdateBH();
  w.Frame();
  // About 0.01 is left after 99 steps. Had the second hit not restarted the count, 149 steps would
  // have hidden the hole by now. The two further steps go one past the hundred, so a rounding
  // remainder cannot decide the result.
  EXPECT_TRUE(holes[2]->game_object().active_self());
  w.gc->UpdateBH();
  w.gc->UpdateBH();
  w.Frame();
  EXPECT_FALSE(holes[2]->game_object().active_self());
  EXPECT_LE(holes[2]->color.a, 0);
  for (size_t k = 0; k < holes.size(); ++k) {
    if (k == 2) continue;
    EXPECT_FALSE(holes[k]->game_object().active_self()) << k;
  }
  // Valid indices run from 0 to 5; all that is asked of these two calls is that they return
  // without reaching outside the array.
  w.gc->InitBH(6);  // the six overlays are all there are
  w.gc->InitBH(-1);
}

TEST(HudClock, DisplayTime) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Seconds are cut, not rounded (59.9 shows 59), and minutes run past the hour: 3659 = 60 * 60 +
  // 59. From 3660 on the placeholder appears. NaN and infinity must be caught before any
  // conversion to int, which C++ leaves undefined for them.
  const Case cases[] = {
      {0, "00:00"},      {59.9f, "00:59"},   {91, "01:31"},     {3599, "59:59"},
      {3659, "60:59"},   {3660, "--:--"},    {86400, "--:--"},
      {std::numeric_limits<float>::quiet_NaN(), "--:--"},       {std::numeric_limits<float>::infinity(), "--:--"},
  };
  HudWorld w;
  for (const Case& c : cases) EXPECT_EQ(w.gc->DisplayTime(c.seconds), c.shown) << c.seconds;
}

TEST(BombMark, MovesTowardsWhereABombReleasedNowWouldFall) {
  HudWorld w;
  Airplane& a = w.Player({-300, 150, 0});
  a.SetGearUp();
  a.Body()->set_velocity({0, 0, 100});
  w.step();
  eng::GameObject& mark = w.scene.create_object("Mark");
  w.display->mark = &mark;
  // Level at 100 m/s, 150 m up: the fall takes sqrt(2 h / g) and the mark leads by 0.98 v t.
  const float t = std::sqrt(19.6f * a.height) / 9.8f;
  // Eight seconds of frames let the mark, which moves towards its goal rather than jumping, settle
  // there. From 150 m the fall takes sqrt(2940) / 9.8, about 5.5 s, for a lead of some 542 units.
  for (int k = 0; k < 400; ++k) w.Frame(0.02f);
  const eng::Vec3 p = a.transform().position();
  const eng::Vec3 v = a.Body()->velocity();
  EXPECT_NEAR(mark.transform().position().z, p.z + 0.98f * t * v.z, 1.0f);
  EXPECT_NEAR(mark.transform().position().y, 0, 1e-3f) << "on the ground, at the shadow's height";
}

}  // namespace
