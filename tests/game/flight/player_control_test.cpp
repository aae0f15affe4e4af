// The player's input as commands: desktop axes and buttons, phone tilt and on-screen stick.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/flight/pilot_routines.h"
#include "game/flight/player_control.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec2;
using eng::Vec3;

namespace {

// The tests feed input through overrides of axes and buttons, or through the on-screen stick and
// slider, step the world, and read the resulting commands in a.control and their effects. Each
// starts as a desktop player in level flight with the gear up. Input overrides, the platform flag
// and the pilot routines are global, so they are put back after each test. The throttle-key and
// tilt rules are plain functions and are tested without a world.
class PlayerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlPlatform::isDesktop = true;
    eng::input().clear_overrides();
    a.SetGearUp();
    a.Body()->set_velocity({0, 0, 100});
    // One step has already run when a test body begins, with no overrides set.
    w.step();
  }
  void TearDown() override {
    eng::input().clear_overrides();
    ControlPlatform::isDesktop = true;
    pilotRoutines() = PilotRoutines{};
  }
  World w;
  // Initialised from w, so it must stay declared after it.
  Airplane& a = w.player("planes/test/fighter", {0, 500, 0});
};

TEST_F(PlayerInput, TheFirst90StepsOfAMissionAreHandsOff) {
  // Back to the start of the mission; the other tests leave this counter alone and have their
  // controls at once.
  w.gc->frame_i = 0;
  eng::input().set_axis_override("Horizontal", 1);
  eng::input().set_axis_override("Trigger", -1);
  a.gunOnTouch = true;
  float throttle = a.control.throttle;
  w.step(85);
  EXPECT_EQ(a.control.joystick, Vec3{});
  EXPECT_EQ(a.control.throttle, throttle);
  EXPECT_FALSE(a.control.gunOn);
  a.control.sec_weapon = 3;
  a.control.bombdrop = true;  // the release button still acts
  w.step();
  // The counter shows that the release was accepted at step 86, while stick, throttle and guns are
  // still held off.
  EXPECT_EQ(a.bombCount, 300);
  // This carries the mission to step 96, past the hands-off period, with the same overrides still
  // set.
  w.step(10);
  EXPECT_GT(a.control.joystick.x, 0.2f);
  EXPECT_TRUE(a.control.gunOn);
}

TEST_F(PlayerInput, DesktopAxesAreSmoothedTowardsTheirScaledValues) {
  // The assisted model would replace the rudder by half the roll.
  a.isArcade = false;
  eng::input().set_axis_override("Horizontal", 0.5f);
  eng::input().set_axis_override("Vertical", -0.5f);
  eng::input().set_axis_override("Rudder", 1);
  w.step();
  // Each step covers 0.3 of the gap to the target. Half roll aims at 0.7 * 0.5 = 0.35, so the
  // first step gives 0.105; the full rudder aims at 0.35 as well.
  EXPECT_NEAR(a.control.joystick.x, 0.35f * 0.3f, 1e-5f);
  EXPECT_NEAR(a.control.joystick.y, -0.35f * 0.3f, 1e-5f);
  EXPECT_NEAR(a.control.joystick.z, 0.35f * 0.3f, 1e-5f);
  w.step(60);
  EXPECT_NEAR(a.control.joystick.x, 0.35f, 1e-3f);
  EXPECT_NEAR(a.control.joystick.z, 0.35f, 1e-3f);
  eng::input().set_axis_override("Horizontal", 1);
  w.step(60);
  // The limit is written back into the command each step: from 0.5 the smoothing goes to 0.56 and
  // is cut to 0.5 again.
  EXPECT_EQ(a.control.joystick.x, 0.5f) << "0.7 is beyond the flight model's limit";
}

TEST_F(PlayerInput, TriggerMovesTheThrottleAndTheSliderShowsIt) {
  w.gc->throttleSlider = 0;  // the flight has a slider
  a.control.throttle = 0.5f;
  eng::input().set_axis_override("Trigger", -0.6f);
  // 0.03 a step: ten steps lead from 0.5 to 0.8, and the 20 that follow would pass 1 but stop
  // there.
  w.step(10);
  EXPECT_NEAR(a.control.throttle, 0.8f, 1e-4f);
  EXPECT_NEAR(w.gc->throttleSlider.value_or(-1), 0.8f, 1e-4f);
  w.step(20);
  EXPECT_EQ(a.control.throttle, 1.0f);
  eng::input().set_axis_override("Trigger", 0.4f);
  w.step(5);
  EXPECT_EQ(a.control.throttle, 1.0f) << "half way or less does nothing";
  eng::input().set_axis_override("Trigger", 1);
  w.step(40);
  EXPECT_EQ(a.control.throttle, 0.0f);
}

// The throttle keys: a press moves to the next tenth in its direction at once, a hold goes on a
// tenth every 10 steps once the key has been down 15; the wheel moves a twentieth a notch.
TEST(ThrottleKeys, APressMovesAMarkAndAHoldRepeats) {
  // Starting exactly on a mark must lead to the next one, although tenths such as 0.3 and 0.7 are
  // not exact in a float. Both keys together cancel, and wheel notches add to a key: up from 0.5
  // with one notch down is 0.6 - 0.05 = 0.55.
  struct Press {
    float from;
    bool up, down;
    int notches;
    float to;
  } presses[] = {
      {0.47f, true, false, 0, 0.5f},  {0.5f, true, false, 0, 0.6f},   {0.3f, true, false, 0, 0.4f},
      {0.53f, false, true, 0, 0.5f},  {0.5f, false, true, 0, 0.4f},   {0.7f, false, true, 0, 0.6f},
      {0.0f, false, true, 0, 0.0f},   {1.0f, true, false, 0, 1.0f},   {0.95f, true, false, 0, 1.0f},
      {0.5f, true, true, 0, 0.5f},    {0.5f, false, false, 2, 0.6f},  {0.5f, false, false, -30, 0.0f},
      {0.5f, true, false, -1, 0.55f},
  };
  for (const Press& p : presses) {
    // New key state for each row, so that every key counts as just pressed.
    ThrottleKeys keys;
    EXPECT_NEAR(ThrottleFromKeys(p.from, p.up, p.down, p.notches, keys), p.to, 1e-5f)
        << p.from << (p.up ? " up" : "") << (p.down ? " down" : "") << " notches " << p.notches;
  }
  ThrottleKeys keys;
  float t = 0;
  std::vector<int> moves;
  for (int step = 0; step < 40; ++step) {
    const float before = t;
    t = ThrottleFromKeys(t, true, false, 0, keys);
    if (t != before) moves.push_back(step);
  }
  EXPECT_EQ(moves, (std::vector<int>{0, 15, 25, 35}));
  EXPECT_NEAR(t, 0.4f, 1e-5f);
  // The call with both keys up ends the hold. Without it the next repeat would be due only at step
  // 45, and the throttle would stay at 0.4.
  t = ThrottleFromKeys(t, false, false, 0, keys);
  t = ThrottleFromKeys(t, true, false, 0, keys);
  EXPECT_NEAR(t, 0.5f, 1e-5f) << "let go and pressed again: a new press";
}

// A tap shorter than a step still moves the throttle: the key's press reaches the next step.
TEST_F(PlayerInput, AThrottleKeyTapMovesTheThrottleAMark) {
  a.control.throttle = 0.5f;
  eng::input().set_button_override("ThrottleUp", true);
  w.step();
  eng::input().set_button_override("ThrottleUp", false);
  // With the button up again the 30 steps add nothing, so the tap counts exactly once.
  w.step(30);
  EXPECT_NEAR(a.control.throttle, 0.6f, 1e-5f);
  eng::input().set_button_override("ThrottleDown", true);
  // Moves at steps 0, 15 and 25 take 0.6 down to 0.3.
  w.step(30);  // a press and two repeats
  EXPECT_NEAR(a.control.throttle, 0.3f, 1e-5f);
}

TEST_F(PlayerInput, ReleaseFiresOncePerPress) {
  a.control.sec_weapon = 5;  // a bomb every 10 steps while allowed
  int releases = 0;
  auto step = [&](int n) {
    for (int k = 0; k < n; ++k) {
      int before = a.bombCount;
      w.step();
      // A release sets bombCount to 10, so a step on which it becomes 10 counts as one. If holding
      // repeated the release, 40 steps would show several.
      releases += a.bombCount == 10 && before != 10;
    }
  };
  eng::input().set_button_override("Fire2", true);
  step(40);
  EXPECT_EQ(releases, 1) << "held: one release";
  eng::input().set_button_override("Fire2", false);
  // The release has to be seen by a step before the button can count as pressed anew.
  step(2);
  eng::input().set_button_override("Fire2", true);
  step(2);
  EXPECT_EQ(releases, 2);
}

TEST_F(PlayerInput, HoldingTheGearButtonTogglesAgainAfterEachMovement) {
  eng::input().set_button_override("Fire3", true);
  std::vector<int> states;
  for (int k = 0; k < 200; ++k) {  // a movement takes 91 steps
    w.step();
    // Only changes are recorded. Two movements take 182 steps, so within 200 the third has begun
    // but not ended.
    if (states.empty() || states.back() != a.gearState) states.push_back(a.gearState);
  }
  EXPECT_EQ(states, (std::vector<int>{-2, 2, -1, 1, -2}));
}

TEST_F(PlayerInput, FireAndShakeAndWeaponFourNeverFires) {
  eng::input().set_button_override("Fire1", true);
  w.step();
  EXPECT_TRUE(a.gunOnPC);
  EXPECT_TRUE(a.control.gunOn);
  EXPECT_TRUE(w.cam->shake);
  a.control.sec_weapon = 4;
  a.gunOnTouch = true;
  // No step has run since weapon four was chosen, so the gun still sounds in this frame. After the
  // next steps it is silent, although both the button and the touch flag still ask for fire.
  w.frame();
  EXPECT_TRUE(view_of(a).GAudio->is_playing());
  w.step(10);
  w.frame();
  EXPECT_FALSE(a.control.gunOn);
  EXPECT_FALSE(w.cam->shake);
  EXPECT_FALSE(view_of(a).GAudio->is_playing());
}

TEST_F(PlayerInput, CameraKeyCyclesOnlyInThePlayersViews) {
  w.cam->UICamMode = 0;
  eng::input().set_button_override("Jump", true);
  w.step(5);
  EXPECT_EQ(w.cam->UICamMode, 1) << "once per press";
  eng::input().set_button_override("Jump", false);
  // This step lets the key be seen as released; otherwise the last check would pass merely because
  // the key was still held.
  w.step();
  w.cam->CameraMode = 1;
  eng::input().set_button_override("Jump", true);
  w.step(3);
  EXPECT_EQ(w.cam->UICamMode, 1) << "not in a cinematic view";
}

TEST_F(PlayerInput, CinematicViewsAndNeutralDialoguesTakeTheStickAway) {
  eng::input().set_axis_override("Horizontal", 1);
  w.step(5);
  ASSERT_GT(a.control.joystick.x, 0.1f);
  w.cam->CameraMode = 1;
  w.step();
  // The stick goes to zero within one step and is not smoothed down.
  EXPECT_EQ(a.control.joystick, Vec3{});
  w.cam->CameraMode = 0;
  Objective dialogue;
  dialogue.type = 4;
  dialogue.gearState = 10;
  w.gc->objectives = {dialogue};
  w.step();
  EXPECT_EQ(a.control.joystick, Vec3{});
  // The same dialogue with gearState 0 leaves the stick to the player. From zero, one step at full
  // axis gives 0.3 * 0.7 = 0.21, above the bound.
  w.gc->objectives[0].gearState = 0;
  w.step();
  EXPECT_GT(a.control.joystick.x, 0.1f);
}

TEST_F(PlayerInput, TheBombingRunOfAHandBackFliesThePlayer) {
  // Static, so the routine below can count without capturing anything, and set to zero in case the
  // test is repeated in one process.
  static int runs = 0;
  runs = 0;
  pilotRoutines().BombingControl = [](Airplane& p, PlaneControl&) {
    ++runs;
    p.control.throttle = 0.8f;
  };
  // In this state the installed routine runs once a step and its throttle stands, without the
  // player's input changing it.
  a.ai_state = 6;
  w.step(3);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(a.control.throttle, 0.8f);
}

TEST(Tilt, TheCalibratedAttitudeGivesNoPitch) {
  struct Case {
    Vec3 gravity;
    Vec2 calibrate;
    float pitch;
  };
  const float s = 0.70710678f;
  // calibrate holds the y and z of gravity in the pose that counts as level. Turning the phone 45
  // degrees away from it gives half a unit of pitch, and sideways gravity is passed on unchanged
  // as roll.
  const Case cases[] = {
      {{0, -s, -s}, {-s, -s}, 0},             // 45 degrees, the default calibration
      {{0, 0, -1}, {-s, -s}, 0.5f},           // laid flat: nose down
      {{0, -1, 0}, {-s, -s}, -0.5f},          // upright: nose up
      {{0, -0.5f, -0.866f}, {-0.5f, -0.866f}, 0},  // calibrated where it is held
  };
  for (const Case& c : cases) {
    Vec3 t = TiltInput(c.gravity, c.calibrate);
    EXPECT_NEAR(t.y, c.pitch, 1e-3f) << c.gravity.y << " " << c.gravity.z;
    EXPECT_EQ(t.x, c.gravity.x);
  }
  EXPECT_EQ(ResponseCurve(0), 0.0f);
  EXPECT_NEAR(ResponseCurve(1), 1, 1e-6f);
  // The curve keeps the sign and lies below a straight line in between, so small tilts act more
  // gently while a full one still gives 1.
  EXPECT_NEAR(ResponseCurve(-0.5f), -0.37893f, 1e-4f);
}

TEST_F(PlayerInput, TheFullOnScreenStickSaturatesTheFlightModel) {
  ControlPlatform::isDesktop = false;
  a.isArcade = false;  // the assisted model would set the rudder from the roll itself
  w.gc->launch.controlMode = 1;
  w.gc->touchStick = eng::Vec2{0.41f, 0.41f};  // the on-screen stick held in its corner
  float raw = 1.8f * ResponseCurve(0.41f);
  EXPECT_NEAR(raw, 0.52f, 0.005f) << "a little more than the limit";
  // The stick is smoothed on phones too, and 30 steps are enough to reach the limit.
  w.step(30);
  EXPECT_EQ(a.control.joystick.x, 0.5f);
  EXPECT_EQ(a.control.joystick.y, -0.5f) << "stick up raises the nose";
  EXPECT_EQ(a.control.joystick.z, 0.0f) << "no rudder on phones";
  w.gc->launch.invertY = 1;
  w.step(30);
  EXPECT_EQ(a.control.joystick.y, 0.5f);
}

TEST_F(PlayerInput, PhoneThrottleSliderIdlesAtFiveHundredths) {
  ControlPlatform::isDesktop = false;
  w.gc->UIThrottle(0.05f);  // the slider's moves
  w.step();
  // The slider's 0.05 counts as idle, so the engine can be shut fully; 0.6 is taken as it is,
  // within one step.
  EXPECT_EQ(a.control.throttle, 0.0f);
  w.gc->UIThrottle(0.6f);
  w.step();
  EXPECT_NEAR(a.control.throttle, 0.6f, 1e-6f);
}

}  // namespace
