// The flight panel's buttons (through the template's bindings), the weapon switch, calibration,
// the camera cycle, pause and resume, and the stick-mode layout.
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "engine/ui/button.h"
#include "game/mission/hud/touch_stick.h"
#include "game/mission/hud/hud_button.h"
#include "game/mission/hud/hud_fixture.h"

using eng::Vec2;
using hud_test::HudWorld;

namespace {

// Each row runs in its own world, presets one flag and fires one event straight on the button's
// component. No step follows, so the flag is read before the flight could act on it and clear it.
TEST(FlightPanel, ButtonsSetTheAircraftsRequests) {
  enum class Event { Press, Release, Click };
  struct Case {
    const char* button;
    Event event;
    // Returns a reference, so the same accessor can both preset the flag and read the result.
    bool& (*flag)(Airplane&);
    bool before, after;
  };
  const Case cases[] = {
      {"Control/Gun", Event::Press, [](Airplane& a) -> bool& { return a.gunOnTouch; }, false, true},
      {"Control/Gun", Event::Release, [](Airplane& a) -> bool& { return a.gunOnTouch; }, true, false},
      {"Control/Bomb", Event::Click, [](Airplane& a) -> bool& { return a.control.bombdrop; }, false, true},
      {"Control/Gear", Event::Click, [](Airplane& a) -> bool& { return a.control.gearMove; }, false, true},
  };
  for (const Case& c : cases) {
    HudWorld w;
    Airplane& me = w.Player();
    // Starting from the opposite of the expected value means a binding that does nothing fails the
    // row: the gun's release row starts at true and must end at false.
    c.flag(me) = c.before;
    auto* b = w.At(c.button).get_component<eng::Button>();
    ASSERT_NE(b, nullptr) << c.button;
    if (c.event == Event::Press) b->on_press.invoke();
    if (c.event == Event::Release) b->on_release.invoke();
    if (c.event == Event::Click) b->on_click.invoke();
    EXPECT_EQ(c.flag(me), c.after) << c.button;
  }
}

// A binding stores its operations as names, so a misspelt one would still compile. All four names
// of each binding are looked up, and a failure prints the object that carries it.
TEST(FlightPanel, EveryBindingInTheTemplateNamesAnOperation) {
  HudWorld w;
  std::vector<HudButton*> bindings = w.hud->get_components_in_children<HudButton>(true);
  // Without a lower bound the loop below would pass on an empty list.
  EXPECT_GE(bindings.size(), 20u);
  for (HudButton* b : bindings)
    for (const std::string* op : {&b->click, &b->press, &b->release, &b->value})
      EXPECT_TRUE(HudButton::KnownOperation(*op)) << b->game_object().name << ": " << *op;
  // The counter-check: a lookup that accepted any name would pass the loop above, but not this
  // line.
  EXPECT_FALSE(HudButton::KnownOperation("UIFly"));
}

// The steps share one world and build on each other: from 0 each switch adds one, and after 4 it
// returns to 0. The order of the rows is therefore part of the test.
TEST(FlightPanel, WeaponSwitchCyclesAndShowsWhatIsArmed) {
  struct Step {
    int weapon;
    bool gun, secondary;
    const char* label;
  };
  // From guns only round the whole cycle: 1 rockets (the count), 2 torpedo, 3 bombs, 4 nothing.
  const Step steps[] = {
      {1, true, true, "3"}, {2, true, true, "1"}, {3, true, true, "1"}, {4, false, false, ""}, {0, true, false, ""},
  };
  // Declared before the world so that the platform is already set while the world is built, and is
  // put back only after the world is gone.
  hud_test::OnPhone phone;  // where the gun and release buttons show
  HudWorld w;
  Airplane& me = w.Player();
  me.control.sec_weapon = 0;
  me.rocketAmmo = 3;
  for (const Step& s : steps) {
    w.gc->UISwitch();
    w.Frame();
    EXPECT_EQ(me.control.sec_weapon, s.weapon);
    EXPECT_EQ(w.panel->ui_gun->game_object().active_self(), s.gun) << s.weapon;
    EXPECT_EQ(w.panel->ui_bomb->game_object().active_self(), s.secondary) << s.weapon;
    EXPECT_EQ(w.panel->ui_weapon->text, s.label) << s.weapon;
    // The weapon number is also the index into ui_icon, so the order of the sprites in the fixture
    // must follow the weapon numbers: weapon 4 must show ui_icon[4].
    EXPECT_EQ(w.panel->ui_bomb->game_object().get_component<eng::Image>()->sprite,
              w.panel->ui_icon[static_cast<size_t>(s.weapon)]) << s.weapon;
  }
}

// The mark needs all of these together: bombs just selected, a live flight, an objective type that
// calls for it, and an enemy that is not an aircraft. The rows that hide it each break one of
// them.
TEST(FlightPanel, ImpactMarkOnlyForBombsAgainstGroundTargets) {
  struct Case {
    const char* name;
    int type;
    const char* enemyTag;  // null: no enemy
    int replay;
    int from;               // sec_weapon before the switch
    bool shown;
  };
  const Case cases[] = {
      {"bombs on a destroy objective", 1, "ShipR", 0, 2, true},
      {"bombs on a boss", 11, "DotR", 0, 2, true},
      {"switching away from bombs", 1, "ShipR", 0, 3, false},
      {"bombs against aircraft", 1, "AirR", 0, 2, false},
      {"bombs on a waypoint objective", 0, "ShipR", 0, 2, false},
      {"bombs in a replay", 1, "ShipR", 1, 2, false},
      {"bombs without enemies", 1, nullptr, 0, 2, false},
  };
  for (const Case& c : cases) {
    HudWorld w;
    Airplane& me = w.Player();
    eng::GameObject& mark = w.scene.create_object("Mark");
    // Begins in the opposite state, so both showing and hiding have to be done by the code under
    // test.
    mark.set_active(!c.shown);
    w.display->mark = &mark;
    w.gc->launch.isReplay = c.replay;
    Objective& o = w.gc->objectives[0];
    o.type = c.type;
    // Without a tag the objective keeps the enemy list it got from the fixture.
    if (c.enemyTag) o.enemy = {&w.Marked(c.enemyTag, {0, 0, 1000})};
    // The switch moves on by one, so 2 arrives at bombs (3) and 3 leaves them for 4.
    me.control.sec_weapon = c.from;
    w.gc->UISwitch();
    w.Frame();
    EXPECT_EQ(mark.active_self(), c.shown) << c.name;
  }
}

// The reading's y and z become the x and y of the calibration, which has to reach three places:
// the launch settings, the aircraft and the key-value store.
TEST(FlightPanel, CalibrateStoresTheAttitudeAndResumes) {
  HudWorld w;
  Airplane& me = w.Player();
  eng::input().set_motion_emulation(eng::MotionEmulation::Axes);
  eng::input().set_axis_override("Vertical", 0.6f);
  eng::input().set_axis_override("Horizontal", -0.2f);
  // Read while the overrides hold, because UICalibrate must see the same attitude for the exact
  // comparisons below to work.
  const eng::Vec3 a = eng::input().acceleration();
  w.gc->PauseGame();
  w.gc->UICalibrate();
  // The input is shared by the whole process, so the emulation is undone before the first
  // assertion. A failing ASSERT leaves the test at once and would otherwise pass the tilt on to
  // later tests.
  eng::input().clear_overrides();
  eng::input().set_motion_emulation(eng::MotionEmulation::Off);
  ASSERT_NE(a.y, -0.7071f);
  EXPECT_EQ(w.gc->launch.calibrate.x, a.y);
  EXPECT_EQ(w.gc->launch.calibrate.y, a.z);
  EXPECT_EQ(me.calibrate.x, a.y);
  EXPECT_EQ(me.calibrate.y, a.z);
  // The fallback of 99 makes a key that was never stored fail the comparison.
  EXPECT_EQ(eng::key_value_store().get_float("CalibX", 99), a.y);
  EXPECT_EQ(eng::key_value_store().get_float("CalibY", 99), a.z);
  EXPECT_EQ(w.gc->gameState, 2) << "calibrating from the pause panel resumes the flight";
  EXPECT_EQ(w.scene.time().time_scale, 1);
  EXPECT_FALSE(w.gc->canvasPause->active_self());
}

// Five presses visit all five modes, and the replay row also covers the wrap from 4 to 0. The
// cross depends on the mode and on the kind of flight: live it shows in modes 0, 1 and 4, in a
// replay only in mode 1.
TEST(FlightPanel, CameraButtonCyclesLiveAndInReplays) {
  struct Case {
    int replay;
    int start;
    std::vector<int> modes;
    std::vector<bool> cross;
  };
  const Case cases[] = {
      {0, CamView::FramedChase, {0, 1, 2, 3, 4}, {true, true, false, false, true}},
      {1, CamView::Action, {3, 4, 0, 1, 2}, {false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    HudWorld w;
    w.gc->launch.isReplay = c.replay;
    w.cam->UICamMode = c.start;
    if (c.replay) w.gc->canvasReplay->set_active(true);  // as a replay's start does
    auto* button = w.At(c.replay ? "Replay/Camera" : "Control/Camera").get_component<eng::Button>();
    for (size_t k = 0; k < c.modes.size(); ++k) {
      // Raised again before each press, so the check below proves that this press or its frame
      // cleared it.
      w.cam->CamSet = true;
      button->on_click.invoke();
      w.Frame();
      EXPECT_EQ(w.cam->UICamMode, c.modes[k]) << "replay " << c.replay << ", press " << k;
      EXPECT_FALSE(w.cam->CamSet);
      EXPECT_EQ(w.display->GUI_cross->enabled(), c.cross[k]) << "replay " << c.replay << ", press " << k;
    }
  }
}

// Pausing hides the flight panels and the message box in every case. Resuming has to choose:
// isReplay decides which panel returns, and the box comes back only in a live flight whose
// countdown is still above 1.
TEST(FlightPanel, PauseStopsTheClockAndResumeBringsBackThePanel) {
  struct Case {
    const char* name;
    int replay;
    int msgCountdown;
    bool control, replayPanel, msgbox;  // after resuming
  };
  const Case cases[] = {
      {"live, message running", 0, 5, true, false, true},
      {"live, message closing", 0, 1, true, false, false},
      {"live, no message", 0, 0, true, false, false},
      {"replay", 1, 5, false, true, false},
  };
  for (const Case& c : cases) {
    HudWorld w;
    w.gc->launch.isReplay = c.replay;
    w.gc->gameState = 2;
    w.gc->msgCountdown = c.msgCountdown;
    // Opened whatever the countdown says, so that the pause has a box to close even in the rows
    // without a message.
    w.gc->ui_msgbox->set_active(true);
    w.At("Control/Pause").get_component<eng::Button>()->on_click.invoke();
    EXPECT_EQ(w.gc->gameState, 10) << c.name;
    EXPECT_EQ(w.scene.time().time_scale, 0) << c.name;
    EXPECT_TRUE(eng::audio().paused()) << c.name;
    EXPECT_FALSE(w.gc->canvasControl->active_self()) << c.name;
    EXPECT_FALSE(w.gc->canvasReplay->active_self()) << c.name;
    EXPECT_TRUE(w.gc->canvasPause->active_self()) << c.name;
    EXPECT_FALSE(w.gc->ui_msgbox->active_self()) << c.name;

    w.At("Pause/Box/Resume").get_component<eng::Button>()->on_click.invoke();
    EXPECT_EQ(w.gc->gameState, 2) << c.name;
    EXPECT_EQ(w.scene.time().time_scale, 1) << c.name;
    EXPECT_FALSE(eng::audio().paused()) << c.name;
    EXPECT_FALSE(w.gc->canvasPause->active_self()) << c.name;
    EXPECT_EQ(w.gc->canvasControl->active_self(), c.control) << c.name;
    EXPECT_EQ(w.gc->canvasReplay->active_self(), c.replayPanel) << c.name;
    EXPECT_EQ(w.gc->ui_msgbox->active_self(), c.msgbox) << c.name;
  }
}

// PauseTime switches between state 2 (running) and 10 (paused) and leaves other states, here 3 and
// 4, untouched. Unlike the pause button it does not change panels.
TEST(FlightPanel, PauseTimeFreezesAReplayWithoutPanels) {
  struct Case {
    int state;
    int after;
    float scale;
  };
  const Case cases[] = {{2, 10, 0}, {10, 2, 1}, {3, 3, 1}, {4, 4, 1}};
  for (const Case& c : cases) {
    HudWorld w;
    w.gc->launch.isReplay = 1;
    w.gc->canvasReplay->set_active(true);
    w.gc->canvasControl->set_active(false);
    w.gc->gameState = c.state;
    w.gc->PauseTime();
    EXPECT_EQ(w.gc->gameState, c.after) << c.state;
    EXPECT_EQ(w.scene.time().time_scale, c.scale) << c.state;
    EXPECT_EQ(eng::audio().paused(), c.scale == 0) << c.state;
    EXPECT_TRUE(w.gc->canvasReplay->active_self()) << "the replay panel stays";
    EXPECT_FALSE(w.gc->canvasPause->active_self()) << "no pause panel";
    // The audio engine is shared between worlds, so the row that ended paused is toggled back;
    // otherwise the next row would start with the sound stopped.
    if (c.scale == 0) w.gc->PauseTime();
  }
}

TEST(FlightPanel, StickModeMovesTheThrottleGunAndGearRight) {
  HudWorld w;
  eng::RectTransform& gearBefore = w.Rect("Control/Gear");
  // Copied as numbers before the change: gearBefore refers to the live rectangle and would show
  // the new values after TouchInit.
  const float gearYMin = gearBefore.offset_min().y, gearYMax = gearBefore.offset_max().y;
  w.panel->TouchInit();
  const eng::RectTransform& thr = w.Rect("Control/Throttle");
  EXPECT_EQ(thr.local_scale().x, 0.8f);
  EXPECT_EQ(thr.local_scale().y, 0.8f);
  EXPECT_EQ(thr.anchor_min().x, 1);
  EXPECT_EQ(thr.anchor_max().x, 1);
  EXPECT_EQ(thr.pivot().x, 1);
  // Offsets count from the right edge because both anchors are at 1. The throttle is 120 wide and
  // ends 15 short of the edge; with the pivot at 1 the scale of 0.8 shrinks it towards that side,
  // to a drawn width of 96.
  EXPECT_NEAR(thr.offset_min().x, -135, 1e-3f);
  EXPECT_NEAR(thr.offset_min().y, 30, 1e-3f);
  EXPECT_NEAR(thr.offset_max().x, -15, 1e-3f);
  EXPECT_NEAR(thr.offset_max().y, 390, 1e-3f);
  const eng::RectTransform& gun = w.Rect("Control/Gun");
  // A square of 190 whose right side, at -135, meets the throttle's unscaled left side.
  EXPECT_NEAR(gun.offset_min().x, -325, 1e-3f);
  EXPECT_NEAR(gun.offset_min().y, 142, 1e-3f);
  EXPECT_NEAR(gun.offset_max().x, -135, 1e-3f);
  EXPECT_NEAR(gun.offset_max().y, 332, 1e-3f);
  const eng::RectTransform& gear = w.Rect("Control/Gear");
  EXPECT_EQ(gear.anchor_min().x, 1);
  EXPECT_EQ(gear.anchor_max().x, 1);
  // 120 wide, ending at -340, which leaves 15 to the gun's left side at -325.
  EXPECT_NEAR(gear.offset_min().x, -460, 1e-3f);
  EXPECT_NEAR(gear.offset_max().x, -340, 1e-3f);
  EXPECT_NEAR(gear.offset_min().y, gearYMin, 1e-3f) << "the gear keeps its height";
  EXPECT_NEAR(gear.offset_max().y, gearYMax, 1e-3f);
  EXPECT_TRUE(w.panel->ui_touchStick->game_object().active_self());
  EXPECT_FALSE(w.gc->panelCalib->active_self());
}

// What the flight leaves in the record reaches the widgets with the next frame: the reload ring
// and the release button through a bomb's reload, the gear icon through a gear movement.
TEST(FlightPanel, ShowsTheReloadAndTheGearAsTheFlightReportsThem) {
  HudWorld w;
  Airplane& me = w.Player();
  // With the gear up at the start, the later request has to lower it, and the icon must go from
  // index 0 to 1.
  me.SetGearUp();
  me.control.sec_weapon = SecWeapon::Bomb;
  // The weapon was set directly and not through UISwitch, so the buttons are refreshed by hand.
  w.gc->ShowWeaponButtons();
  // Both calls are needed: step lets the flight act on the requests, and Frame lets the panel copy
  // the outcome to the widgets.
  w.step();
  w.Frame();
  eng::Button* bomb = w.panel->ui_bomb.get();
  eng::Image* ring = w.panel->ui_circle.get();
  eng::Image* gear = w.panel->ui_gear.get();
  EXPECT_EQ(w.panel->ui_weapon->text, "1");
  EXPECT_EQ(gear->sprite, w.panel->ui_gearIcon[0]);
  me.control.bombdrop = true;
  me.control.gearMove = true;
  w.step();
  w.Frame();
  EXPECT_FALSE(bomb->interactable()) << "reloading";
  EXPECT_TRUE(ring->enabled());
  EXPECT_EQ(w.panel->ui_weapon->text, "0");
  EXPECT_EQ(gear->sprite, w.panel->ui_gearIcon[1]) << "the gear is coming down";
  // A reload lasts 300 steps, so after 150 the ring stands at 0.5, and after 150 more the button
  // works again.
  w.step(150);
  w.Frame();
  EXPECT_NEAR(ring->fill_amount, 150.0f / 300, 1e-6f);
  w.step(150);
  w.Frame();
  EXPECT_TRUE(bomb->interactable());
  EXPECT_FALSE(ring->enabled());
  EXPECT_EQ(w.panel->ui_weapon->text, "1");
}

// The slider shows the record's throttle position, and a finger's move on it goes there.
TEST(FlightPanel, ThrottleSliderAndStickFeedThePanelInputs) {
  HudWorld w;
  w.step();
  w.Frame();
  // The record's throttle is optional and must hold a value after the first frame, before the test
  // writes to it.
  ASSERT_TRUE(w.gc->throttleSlider) << "a panel with a slider takes part";
  eng::Slider* slider = w.panel->ui_throttle.get();
  w.gc->throttleSlider = 0.4f;
  w.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  slider->set_value(0.7f);  // as a drag does, through the template's binding
  // An empty optional reads as -1 here and fails the comparison.
  EXPECT_FLOAT_EQ(w.gc->throttleSlider.value_or(-1), 0.7f);
  TouchStick* stick = w.panel->ui_touchStick.get();
  stick->game_object().set_active(true);
  // With no touch, one frame multiplies the deflection by 0.9, so 0.3 becomes 0.27, and the record
  // must hold the new value within that same frame.
  stick->joystick = {0.3f, -0.2f};
  w.Frame();
  ASSERT_TRUE(w.gc->touchStick);
  EXPECT_NEAR(w.gc->touchStick->x, 0.27f, 1e-6f) << "no finger: it springs back, and the record follows";
}

// A stick built without the HUD template, so its numbers are easy to follow: 200 by 200 with its
// lower left corner at (100, 100), hence its centre at (200, 200).
struct Stick {
  flight_test::World w{false};
  TouchStick* stick = nullptr;
  Stick() {
    auto& go = w.scene.create_object(std::make_unique<eng::RectTransform>(), "Stick");
    auto* rt = static_cast<eng::RectTransform*>(&go.transform());
    rt->set_pivot({0, 0});
    rt->set_size_delta({200, 200});
    rt->set_anchored_position({100, 100});
    auto& knob = w.scene.create_object(std::make_unique<eng::RectTransform>(), "Nub", rt);
    stick = go.add_component<TouchStick>();
    stick->nub = static_cast<eng::RectTransform*>(&knob.transform());
    // Comes last because width and centre are taken from the rectangle set up above.
    stick->Measure();
  }
  // The touches differ only in position, so a test's outcome depends on where they are and on
  // their order in the list.
  static eng::Touch touch(Vec2 p) { return {0, p, {}, eng::TouchPhase::Moved}; }
};

TEST(TouchStick, TheTouchAreaReachesSixtyPixelsBeyondTheStick) {
  Stick s;
  EXPECT_EQ(s.stick->width, 200.0f);
  EXPECT_EQ(s.stick->center, (Vec2{200, 200}));
  // The touch is (20, 50) from the centre, so the deflection is 1.1 * 20 / 200 = 0.11 and 1.1 * 50
  // / 200 = 0.275. The nub then sits at 0.91 * 200 * 0.11 = 20.02.
  s.stick->Track({Stick::touch({220, 250})});
  EXPECT_NEAR(s.stick->joystick.x, 1.1f * 20 / 200, 1e-6f);
  EXPECT_NEAR(s.stick->joystick.y, 1.1f * 50 / 200, 1e-6f);
  EXPECT_NEAR(s.stick->nub->local_position().x, 0.91f * 200 * s.stick->joystick.x, 1e-4f);
  // Unlimited this would be 1.1 * 159 / 200 = 0.87, so the limit applies.
  s.stick->Track({Stick::touch({359, 200})});  // 59 px right of the stick
  EXPECT_EQ(s.stick->joystick.x, 0.41f) << "steers, limited to 0.41";
  EXPECT_EQ(s.stick->joystick.y, 0.0f);
  // 61 px out counts as no finger. The result, 0.9 * 0.41 = 0.369, starts from the deflection left
  // by the call before, so the order of these calls matters.
  s.stick->Track({Stick::touch({361, 200})});  // beyond the margin
  EXPECT_NEAR(s.stick->joystick.x, 0.9f * 0.41f, 1e-6f) << "springs back";
}

TEST(TouchStick, TheFirstFingerInTheAreaWins) {
  Stick s;
  // The first touch is far outside and is skipped. The second lies 50 left of the centre and the
  // third 50 right, so the sign of x tells which one was used.
  s.stick->Track({Stick::touch({900, 900}), Stick::touch({150, 200}), Stick::touch({250, 200})});
  EXPECT_LT(s.stick->joystick.x, 0) << "the earlier of the two fingers in the area";
}


}  // namespace
