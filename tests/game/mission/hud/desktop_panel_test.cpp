// The desktop's flight screen: the touch controls only where they are used, the status strip in
// their place, the calibration only for tilt steering, the key list of the pause panel, the
// pause key that also resumes, the cockpit's instruments and the top bar's counters.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_save.h"
#include "game/mission/hud/cockpit_panel.h"
#include "game/mission/hud/desktop_panel.h"
#include "game/mission/hud/hud_fixture.h"
#include "game/mission/top_bar.h"
#include "game/platform/desktop_settings.h"
#include "support/game_bindings.h"

using hud_test::HudWorld;

namespace {

// Drives the flight screen of a test world frame by frame and checks which controls, texts and
// needles it shows. AddDesktopPanel connects a DesktopPanel to the world's objects by their paths;
// a test then sets the plane, settings or input, calls Frame so that the presenters react, and
// only afterwards reads the screen. The gauge angles and key names are checked as plain functions
// without a world. Input and the key-value store are shared by the whole process, so a setting
// changed here has to be put back.
DesktopPanel& AddDesktopPanel(HudWorld& w) {
  auto* d = w.scene.find("Presenters")->add_component<DesktopPanel>();
  d->flightPanel = w.panel;
  d->desk = &w.At("Control/Desk");
  d->throttleText = w.At("Control/Desk/Throttle").get_component<eng::Text>();
  d->gearText = w.At("Control/Desk/Gear").get_component<eng::Text>();
  d->keys = w.At("Pause/Box/Keys").get_component<eng::Text>();
  return *d;
}

// SDL gives finger positions as fractions of the window, so 0.5 and 0.5 is its middle. The touch
// and finger ids are the same for every event, so a finger-up belongs to the finger-down before
// it.
SDL_Event Finger(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = 1;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  return e;
}

bool Shown(HudWorld& w, const char* path) { return w.At(path).active_self(); }

TEST(DesktopLayout, TheTouchControlsShowOnlyWhereTheyAreUsed) {
  struct Case {
    const char* name;
    bool phone;
    bool touchLayoutChosen;
    bool touched;  // a finger on the screen during the flight
    bool touchControls;
  };
  const Case cases[] = {
      {"desktop", false, false, false, false},
      {"desktop, touch layout chosen", false, true, false, true},
      {"desktop, screen touched", false, false, true, true},
      {"phone", true, false, false, true},
  };
  for (const Case& c : cases) {
    // The optional lets only the phone cases create an OnPhone, which lives until the end of this
    // pass of the loop. It comes before the world, so the world is built as on a phone and
    // destroyed before the phone state ends.
    std::optional<hud_test::OnPhone> phone;
    if (c.phone) phone.emplace();
    // Written in every case, 0 included, so the choice of one case does not leak into the next.
    eng::key_value_store().set_int(DesktopSetting::TouchLayout, c.touchLayoutChosen ? 1 : 0);
    HudWorld w;
    w.Player();
    AddDesktopPanel(w);
    w.Frame();
    if (c.touched) {
      eng::input().handle_event(Finger(SDL_FINGERDOWN));
      w.Frame();
      // The finger is lifted and another frame run before the checks, so the touch controls have
      // to stay after the touch ends and not just while it lasts.
      eng::input().handle_event(Finger(SDL_FINGERUP));
      eng::input().begin_frame();
      w.Frame();
    }
    for (const char* touchOnly : {"Control/Throttle", "Control/Gear", "Control/Gun", "Control/Bomb", "Control/Switch"})
      EXPECT_EQ(Shown(w, touchOnly), c.touchControls) << c.name << ": " << touchOnly;
    // The strip and the key list are the exact opposite of the touch controls; a case that showed
    // both or neither would fail.
    EXPECT_EQ(Shown(w, "Control/Desk"), !c.touchControls) << c.name << ": the status strip takes their place";
    EXPECT_EQ(Shown(w, "Pause/Box/Keys"), !c.touchControls) << c.name << ": the key list";
  }
  eng::key_value_store().set_int(DesktopSetting::TouchLayout, 0);
}

TEST(DesktopLayout, CalibrationOnlyForTiltSteering) {
  struct Case {
    bool phone;
    int controlMode;  // 0 tilt, 1 on-screen stick
    bool calibration;
  };
  const Case cases[] = {{false, 0, false}, {false, 1, false}, {true, 0, true}, {true, 1, false}};
  for (const Case& c : cases) {
    std::optional<hud_test::OnPhone> phone;
    if (c.phone) phone.emplace();
    HudWorld w;
    w.gc->launch.controlMode = c.controlMode;
    // Switched on beforehand, so a hidden button can only be the result of the frame. It stays for
    // one combination of the four: a phone steered by tilt.
    w.At("Pause/Box/Calib").set_active(true);
    w.Frame();
    EXPECT_EQ(Shown(w, "Pause/Box/Calib"), c.calibration) << "phone " << c.phone << ", mode " << c.controlMode;
  }
}

TEST(DesktopLayout, TheStatusStripShowsThrottleGearAndTheArmedWeapon) {
  HudWorld w;
  Airplane& me = w.Player();
  DesktopPanel& d = AddDesktopPanel(w);
  // AddDesktopPanel does not connect the weapon icon, so the one test that looks at it does so
  // here.
  d.weaponIcon = w.At("Control/Desk/Weapon").get_component<eng::Image>();
  struct Case {
    float throttle;
    int gearState;
    int weapon;
    const char* throttleText;
    const char* gearText;
    bool weaponShown;
  };
  // A throttle of 1.7 must still read 100%. A gear state of 2 is down and 1 is up, while both
  // negative states read as moving. The icon shows for rockets and bombs but not for guns only or
  // unarmed.
  const Case cases[] = {
      {0.0f, 2, SecWeapon::GunsOnly, "0%", "DOWN", false},
      {0.55f, 1, SecWeapon::Rockets, "55%", "UP", true},
      {1.0f, -2, SecWeapon::Bomb, "100%", "MOVING", true},
      {1.7f, -1, SecWeapon::Unarmed, "100%", "MOVING", false},
  };
  for (const Case& c : cases) {
    me.control.throttle = c.throttle;
    me.gearState = c.gearState;
    me.control.sec_weapon = c.weapon;
    w.Frame();
    EXPECT_EQ(d.throttleText->text, c.throttleText) << c.throttle;
    EXPECT_EQ(d.gearText->text, c.gearText) << c.gearState;
    EXPECT_EQ(w.At("Control/Desk/Weapon").active_self(), c.weaponShown) << c.weapon;
  }
}

TEST(DesktopLayout, KeyNamesComeFromTheBindings) {
  const eng::Bindings b = game_content::default_bindings();
  struct Case {
    const char* text;
    const char* filled;
  };
  // A plus or minus after an axis name picks the key for that direction, and a name without a sign
  // is a button. Unknown names become a dash, so "{NoSuchAction} {NoSuchAxis+}" gives "- -", and a
  // brace that is never closed stays as written.
  const Case cases[] = {
      {"{Vertical+} {Vertical-} pitch", "Up Down pitch"},
      {"{ThrottleUp} throttle, {Pause} resume", "R throttle, Escape resume"},
      {"{Horizontal-}{Horizontal+}", "LeftRight"},
      {"{NoSuchAction} {NoSuchAxis+}", "- -"},
      {"unclosed {Fire1", "unclosed {Fire1"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillKeyNames(c.text, b), c.filled) << c.text;
}

TEST(DesktopKeys, ThePauseKeyPausesAndResumes) {
  eng::Input& in = eng::input();
  in.set_bindings(game_content::default_bindings());
  HudWorld w;
  w.Player();
  w.gc->isTest = true;  // the controller runs its frame steps
  w.gc->gameState = GameState::Flying;
  // Press and release each get a frame of their own. The release matters as much as the press:
  // without it the key would still be down at the second tap, and there would be no new press to
  // resume on.
  auto tap = [&] {
    in.begin_frame();
    in.press_key(SDLK_ESCAPE, true);
    w.Frame();
    in.begin_frame();
    in.press_key(SDLK_ESCAPE, false);
    w.Frame();
  };
  tap();
  EXPECT_EQ(w.gc->gameState, GameState::Paused);
  EXPECT_TRUE(w.gc->canvasPause->active_self());
  tap();
  EXPECT_EQ(w.gc->gameState, GameState::Flying);
  EXPECT_FALSE(w.gc->canvasPause->active_self());
  // The state alone would not show that the world moves again, so the time scale is checked as
  // well.
  EXPECT_EQ(w.scene.time().time_scale, 1);
}

TEST(CockpitInstruments, NeedlesReadSpeedHeightAndThrottle) {
  struct Case {
    int knots, feet;
    float throttle;
    float speed, altLong, altShort, lever;  // degrees clockwise from up
  };
  // The speed needle sweeps from -150 to 150 degrees over 400 knots, 0.75 degrees a knot, so 200
  // knots points straight up. The throttle sweeps from -120 to 120, with half throttle at 0. At
  // 2500 feet the short altitude needle has done a quarter of its 10000 foot turn; at 10000 both
  // altitude needles are back at 0, not 360.
  const Case cases[] = {
      {0, 0, 0, -150, 0, 0, -120},
      {200, 2500, 0.5f, 0, 180, 90, 0},
      {400, 10000, 1, 150, 0, 0, 120},
      {900, -30, 1.5f, 150, 0, 0, 120},  // off the scales: the needles stop at the ends
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Gauge::SpeedNeedle(c.knots), c.speed) << c.knots;
    EXPECT_FLOAT_EQ(Gauge::AltitudeNeedle(c.feet), c.altLong) << c.feet;
    EXPECT_FLOAT_EQ(Gauge::AltitudeShort(c.feet), c.altShort) << c.feet;
    EXPECT_FLOAT_EQ(Gauge::ThrottleNeedle(c.throttle), c.lever) << c.throttle;
  }
}

TEST(CockpitInstruments, TheCockpitShowsOnlyInTheCockpitView) {
  HudWorld w;
  // A height of 762 metres is 2500 feet. The text is compared with the plane's own feet value
  // further down, so the test does not depend on how that conversion rounds.
  Airplane& me = w.Player({0, 762, 0});
  auto* cockpit = w.scene.find("Presenters")->add_component<CockpitPanel>();
  cockpit->cockpit = &w.At("Cockpit");
  cockpit->altValue = w.At("Cockpit/Dash/Dials/Alt/Value").get_component<eng::Text>();
  cockpit->throttleValue = w.At("Cockpit/Dash/Dials/Throttle/Value").get_component<eng::Text>();
  me.control.throttle = 0.7f;
  w.cam->CameraMode = CamMode::Player;
  // The cockpit view sits between two outside views, so the panel has to appear and also go away
  // again.
  for (int view : {CamView::FramedChase, CamView::Cockpit, CamView::Chase}) {
    w.cam->UICamMode = view;
    w.Frame();
    EXPECT_EQ(w.At("Cockpit").active_self(), view == CamView::Cockpit) << view;
  }
  // The loop ended on the chase view, where the cockpit is hidden; going back and running a frame
  // brings the readouts up to date before they are read.
  w.cam->UICamMode = CamView::Cockpit;
  w.Frame();
  EXPECT_EQ(cockpit->altValue->text, std::to_string(me.feet));
  EXPECT_EQ(cockpit->throttleValue->text, "70%");
}

TEST(TopBar, ShowsTheSavesCounters) {
  HudWorld w;
  auto* bar = w.scene.find("Presenters")->add_component<TopBar>();
  bar->funds = w.At("Top/Funds/Value").get_component<eng::Text>();
  bar->gold = w.At("Top/Gold/Value").get_component<eng::Text>();
  bar->fuel = w.At("Top/Fuel/Value").get_component<eng::Text>();
  GAMESAVE save;
  save.funds = 1234567;
  save.diamonds = 42;
  save.fuel = 7;
  // The second argument is the tank's capacity, shown after the slash: 7 units of 200 read
  // "7/200". Funds are the value long enough here to need separators between the thousands.
  bar->Show(save, 200);
  EXPECT_EQ(bar->funds->text, "1,234,567");
  EXPECT_EQ(bar->gold->text, "42");
  EXPECT_EQ(bar->fuel->text, "7/200");
}

}  // namespace
