// The input service driven by hand-built SDL events: no video or joystick subsystem needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/input/input.h"
#include "support/game_bindings.h"

using namespace eng;

namespace {

// A held key makes SDL send further key-down events with repeat set. Tests pass repeat to check
// that those are not taken for new presses.
SDL_Event key(SDL_Keycode k, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// SDL's axis values are signed 16-bit, -32768 to 32767. The parameter is an int for convenience,
// so callers must stay in that range or the cast changes the value.
SDL_Event pad_axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

SDL_Event pad_button(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// Positions are fractions of the window from 0 to 1 with y growing downwards, as SDL reports
// touches. The default device is an ordinary one; SDL_MOUSE_TOUCHID in its place marks a finger
// SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A reading of a game pad's accelerometer (m/s^2, pad axes).
SDL_Event pad_accel(SDL_JoystickID which, float x, float y, float z) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERSENSORUPDATE;
  e.csensor.which = which;
  e.csensor.sensor = SDL_SENSOR_ACCEL;
  e.csensor.data[0] = x;
  e.csensor.data[1] = y;
  e.csensor.data[2] = z;
  return e;
}

// A reading of one of the device's own sensors, by its instance id.
SDL_Event sensor_update(SDL_SensorID which, float x, float y, float z) {
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.which = which;
  e.sensor.data[0] = x;
  e.sensor.data[1] = y;
  e.sensor.data[2] = z;
  return e;
}

// Positions are window pixels with y growing downwards, while Input reports y from the bottom. The
// which field tells a real mouse from SDL_TOUCH_MOUSEID, the one SDL makes up from touches.
SDL_Event mouse_move(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event mouse_button(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Tests send events and query at once, since an event takes effect when it is handled. A call to
// frame() then closes that frame: presses, releases and the Began phase seen before it are gone
// afterwards, while held controls stay held.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mouse and touch positions are converted using the window size, so the numbers in the tests
    // below depend on 800 x 600.
    in.set_window_size(800, 600);
    in.set_bindings(game_content::default_bindings());
  }
  void send(const SDL_Event& e) { in.handle_event(e); }
  // The order matters: begin_frame starts the new frame, and update then moves the ramped axes by
  // dt. Tests that care only about ramping call in.update directly with their own step.
  void frame(float dt = 0.02f) {
    in.begin_frame();
    in.update(dt);
  }
  Input in;
};

TEST_F(InputTest, KeysDriveNamedButtonsWithEdgesAcrossFrames) {
  send(key(SDLK_SPACE, true));
  EXPECT_TRUE(in.button("Fire1"));
  EXPECT_TRUE(in.button_down("Fire1"));
  EXPECT_FALSE(in.button_up("Fire1"));
  frame();
  send(key(SDLK_SPACE, true, /*repeat=*/true));
  EXPECT_TRUE(in.button("Fire1"));
  EXPECT_FALSE(in.button_down("Fire1")) << "key repeats are not presses";
  send(key(SDLK_SPACE, false));
  EXPECT_FALSE(in.button("Fire1"));
  EXPECT_TRUE(in.button_up("Fire1"));
  frame();
  EXPECT_FALSE(in.button_up("Fire1"));
  // The second binding, and a tap shorter than a frame.
  send(key(SDLK_LCTRL, true));
  send(key(SDLK_LCTRL, false));
  EXPECT_FALSE(in.button("Fire1"));
  EXPECT_TRUE(in.button_down("Fire1"));
  EXPECT_TRUE(in.button_up("Fire1"));
  // An unknown name reads as not pressed and is no error.
  EXPECT_FALSE(in.button("Nonexistent"));
}

TEST_F(InputTest, KeysByKeycodeAndTheBackKey) {
  send(key(SDLK_F10, true));
  send(key(SDLK_ESCAPE, true));
  EXPECT_TRUE(in.key(SDLK_F10));
  EXPECT_TRUE(in.key_down(SDLK_F10));
  EXPECT_TRUE(in.back_pressed());
  frame();
  // The key is still held, so this checks the edge behind back_pressed apart from the state of the
  // key.
  EXPECT_TRUE(in.key(SDLK_ESCAPE));
  EXPECT_FALSE(in.back_pressed()) << "the back action fires once per press";
}

TEST_F(InputTest, TheGamesScreenshotAndPauseButtons) {
  struct Case {
    SDL_Keycode key;
    const char* button;
  } cases[] = {{SDLK_F10, "Screenshot"}, {SDLK_ESCAPE, "Pause"}, {SDLK_AC_BACK, "Pause"}};
  for (const Case& c : cases) {
    send(key(c.key, true));
    EXPECT_TRUE(in.button_down(c.button)) << c.button;
    frame();
    // Escape and the Android back key share Pause, so each case lets go before the next one
    // starts. Otherwise the last press would meet a button that is already held.
    send(key(c.key, false));
    EXPECT_TRUE(in.button_up(c.button)) << c.button;
    frame();
  }
}

// Uses a bare Input and not the fixture, because the fixture's SetUp hands over the game's
// bindings.
TEST(Input, BindsNothingUntilTheGameHandsItsBindings) {
  Input in;
  in.handle_event(key(SDLK_SPACE, true));
  in.handle_event(key(SDLK_RIGHT, true));
  EXPECT_TRUE(in.bindings().axes.empty() && in.bindings().buttons.empty());
  EXPECT_FALSE(in.button("Fire1"));
  EXPECT_EQ(in.axis_raw("Horizontal"), 0.0f);
  EXPECT_TRUE(in.key(SDLK_SPACE)) << "keys are still there by keycode";
  in.set_button_override("Fire1", true);
  EXPECT_TRUE(in.button("Fire1")) << "scripts need no bindings";
}

TEST_F(InputTest, KeyboardAxesRampAtTheSensitivityAndSnapOnReversal) {
  // The rates are the bindings' (3 and 3 units a second here; the game's map has its own).
  Bindings b = in.bindings();
  for (const char* axis : {"Horizontal", "Vertical"}) b.axes[axis].sensitivity = b.axes[axis].gravity = 3;
  in.set_bindings(b);
  send(key(SDLK_RIGHT, true));
  EXPECT_EQ(in.axis_raw("Horizontal"), 1.0f);
  // The raw axis jumps to 1 at once, and the smoothed one gains 3 x 0.1 = 0.3 a step.
  in.update(0.1f);
  EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-5f);
  in.update(0.1f);
  EXPECT_NEAR(in.axis("Horizontal"), 0.6f, 1e-5f);
  // Reversing jumps through zero, then ramps the other way.
  send(key(SDLK_RIGHT, false));
  send(key(SDLK_a, true));
  // Without the jump to zero this step would only bring 0.6 down to 0.3. With it, the ramp starts
  // at 0 and gives -0.3, so a reversal answers immediately.
  in.update(0.1f);
  EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5f);
  in.update(1.0f);
  EXPECT_EQ(in.axis("Horizontal"), -1.0f) << "never past the end";
  // Released: back to rest at the gravity.
  send(key(SDLK_a, false));
  // Gravity pulls towards zero: -1 + 3 x 0.2 = -0.4. The next step of 0.6 would overshoot to 0.2,
  // but the axis stops at exactly 0.
  in.update(0.2f);
  EXPECT_NEAR(in.axis("Horizontal"), -0.4f, 1e-5f);
  in.update(0.2f);
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  // Both directions held cancel out.
  send(key(SDLK_UP, true));
  send(key(SDLK_DOWN, true));
  in.update(0.5f);
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
}

// Deflection past the dead zone is stretched to fill the whole range, so the axis leaves zero
// smoothly and still reaches 1. With a dead zone of 0.19, half deflection gives (0.5 - 0.19) /
// 0.81, about 0.383.
TEST_F(InputTest, PadAxesHaveADeadZoneAndReachFullDeflection) {
  struct Case {
    int raw;
    float expected;
  } cases[] = {
      {0, 0.0f},
      {3000, 0.0f},                              // 0.09: resting drift
      {6225, 0.0f},                              // 0.19: the edge of the dead zone
      {16384, (0.5f - 0.19f) / 0.81f},           // half way
      {32767, 1.0f},
      {-32768, -1.0f},                           // SDL's extra negative step still reads -1
      {-16384, -(0.5f - 0.19f) / 0.81f},
  };
  for (const Case& c : cases) {
    send(pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, c.raw));
    // No update is needed between the event and the query: a pad axis is already analogue and does
    // not ramp as keys do.
    EXPECT_NEAR(in.axis("Horizontal"), c.expected, 2e-4f) << c.raw;
  }
  // Pulling the stick back (SDL's +y is down) raises the nose: Vertical reads negative.
  send(pad_axis(3, SDL_CONTROLLER_AXIS_LEFTY, 32767));
  EXPECT_EQ(in.axis("Vertical"), -1.0f);
}

TEST_F(InputTest, TriggersWorkTheThrottleAxisAndKeysStepIt) {
  send(pad_axis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
  EXPECT_GT(in.axis("Trigger"), 0.5f) << "left trigger: throttle down";
  // Both triggers feed this one axis in opposite directions, so the left one is let go before the
  // right one is tested.
  send(pad_axis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0));
  send(pad_axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  EXPECT_LT(in.axis("Trigger"), -0.5f) << "right trigger: throttle up";
  // The keys are buttons of their own: the player's control steps the throttle with them.
  send(key(SDLK_f, true));
  EXPECT_TRUE(in.button("ThrottleDown"));
  EXPECT_LT(in.axis("Trigger"), -0.5f) << "the keys leave the trigger axis alone";
  send(key(SDLK_PAGEUP, true));
  EXPECT_TRUE(in.button("ThrottleUp"));
}

TEST_F(InputTest, PadButtonsAndAxesPushedPastHalfWayAsButtons) {
  send(pad_button(2, SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(in.button_down("Fire1"));
  send(pad_button(2, SDL_CONTROLLER_BUTTON_A, false));
  frame();
  Bindings b = in.bindings();
  // The new list replaces the old one, so from here the right trigger is the only pad control on
  // Fire1. It is an axis, and works as a button by crossing a threshold.
  b.buttons["Fire1"].pad = {*parse_pad_binding("righttrigger")};
  in.set_bindings(b);
  send(pad_axis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000));  // 0.61
  EXPECT_TRUE(in.button_down("Fire1"));
  // Clears the press edge, so that the next reading shows the button still held and not pressed
  // again.
  frame();
  // Pressing takes more than half, and letting go takes a good deal less, somewhere between 0.45
  // and 0.27. The gap keeps a trigger hovering near half way from flickering on and off.
  send(pad_axis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14700));  // 0.45: inside the hysteresis
  EXPECT_TRUE(in.button("Fire1"));
  send(pad_axis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000));   // 0.27
  EXPECT_FALSE(in.button("Fire1"));
  EXPECT_TRUE(in.button_up("Fire1"));
}

TEST_F(InputTest, RawJoystickAxesOfSticksThatAreNotPads) {
  // One event is filled in once and sent several times with changed fields. Id 9 has sent no game
  // controller event, so it counts as a plain joystick.
  SDL_Event e{};
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.which = 9;
  e.jaxis.axis = 1;
  e.jaxis.value = -32767;  // pushed forward
  send(e);
  EXPECT_EQ(in.axis("Vertical"), 1.0f) << "the default reads stick axis 1 reversed";
  e.jaxis.value = 0;
  send(e);
  // A pad reports its axes as joystick axes too; those must not count twice.
  send(pad_axis(4, SDL_CONTROLLER_AXIS_LEFTX, 0));
  e.jaxis.which = 4;
  e.jaxis.axis = 0;
  e.jaxis.value = 32767;
  send(e);
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}

// Pad 6 is removed first to show that losing a pad not in use stays silent. The second removal
// takes the active pad and must call back exactly once.
TEST_F(InputTest, UnpluggingTheActivePadCallsBack) {
  int calls = 0;
  in.on_active_pad_removed([&] { ++calls; });
  send(pad_button(5, SDL_CONTROLLER_BUTTON_B, true));
  send(pad_axis(6, SDL_CONTROLLER_AXIS_LEFTX, 100));  // a resting stick does not make pad 6 active
  // Pad 6 still counts as connected: any event makes a pad known, but only real use makes it the
  // active one.
  EXPECT_EQ(in.pad_count(), 2);
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = 6;
  send(e);
  EXPECT_EQ(calls, 0);
  e.cdevice.which = 5;
  send(e);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(in.pad_count(), 0);
  // The B button was never let go. The removal itself has to drop it, or it would stay held for
  // good.
  EXPECT_FALSE(in.button("Fire2")) << "a removed pad's buttons are gone";
}

// SDL's finger ids can be any number, so each touch gets a small id of its own. The list is
// ordered by when fingers went down, which after a finger is replaced no longer matches the order
// of the ids.
TEST_F(InputTest, TouchesKeepTheOrderTheyWentDownIn) {
  send(finger(SDL_FINGERDOWN, 100, 0.25f, 0.0f));
  send(finger(SDL_FINGERDOWN, 200, 0.75f, 1.0f));
  ASSERT_EQ(in.touches().size(), 2u);
  EXPECT_EQ(in.touches()[0].id, 0);
  EXPECT_EQ(in.touches()[1].id, 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  // Fractions are scaled to the last pixel, not to the size: 0.25 x 799 = 199.75. For y the
  // fraction is also turned over, so 0 at the top becomes 599.
  EXPECT_NEAR(in.touches()[0].position.x, 0.25f * 799, 1e-3f);
  EXPECT_NEAR(in.touches()[0].position.y, 599.0f, 1e-3f) << "the top of the window is the largest y";
  EXPECT_NEAR(in.touches()[1].position.y, 0.0f, 1e-3f);
  frame();
  send(finger(SDL_FINGERMOTION, 200, 0.80f, 1.0f));
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Moved);
  // The delta is in pixels too: (0.80 - 0.75) x 799 = 39.95.
  EXPECT_NEAR(in.touches()[1].delta.x, 0.05f * 799, 1e-2f);
  send(finger(SDL_FINGERUP, 100, 0.25f, 0.0f));
  // A lifted finger stays listed as Ended for the rest of the frame, so that readers can see it
  // end. The next frame removes it.
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  frame();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].id, 1) << "ids stay while the finger is down";
  send(finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f));
  ASSERT_EQ(in.touches().size(), 2u);
  EXPECT_EQ(in.touches()[1].id, 0) << "a new finger takes the free id, and comes last";
  std::vector<Pointer> p = in.pointers();
  ASSERT_EQ(p.size(), 3u) << "two fingers and the mouse";
  EXPECT_TRUE(p[1].pressed);
  // The mouse comes after the fingers with id -1, which no finger uses.
  EXPECT_EQ(p[2].id, -1);
}

// SDL can report one touch as both a finger and a mouse, and one click as both a mouse and a
// finger. Taking both would count a single action twice, so the made-up half is dropped in each
// direction.
TEST_F(InputTest, MouseEventsMadeFromTouchesAreIgnored) {
  send(mouse_move(100, 100));
  send(mouse_move(400, 300, SDL_TOUCH_MOUSEID));
  send(mouse_button(true, 400, 300, SDL_TOUCH_MOUSEID));
  // Only the real move counted: x stays 100, and y is 599 - 100 = 499.
  EXPECT_EQ(in.mouse_position(), (Vec2{100, 499}));
  EXPECT_FALSE(in.mouse_button(SDL_BUTTON_LEFT));
  send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_TRUE(in.touches().empty()) << "SDL's fingers made from the mouse are ignored too";
}

// With emulation on, the pressed left button goes through the same phases as a finger: Began,
// Moved, Ended, then gone a frame later.
TEST_F(InputTest, TouchEmulationMakesTheMouseOneFinger) {
  send(mouse_button(true, 10, 20));
  EXPECT_TRUE(in.touches().empty()) << "off: the mouse is only the mouse";
  send(mouse_button(false, 10, 20));
  frame();
  in.set_touch_emulation(true);
  send(mouse_move(50, 60));
  EXPECT_TRUE(in.touches().empty()) << "hovering is not touching";
  send(mouse_button(true, 50, 60));
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.touches()[0].position, (Vec2{50, 539}));
  frame();
  send(mouse_move(70, 60));
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[0].delta, (Vec2{20, 0}));
  std::vector<Pointer> p = in.pointers();
  ASSERT_EQ(p.size(), 1u) << "no separate mouse pointer while it is a finger";
  EXPECT_EQ(p[0].id, 0);
  send(mouse_button(false, 70, 60));
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  frame();
  EXPECT_TRUE(in.touches().empty());
  // Switching it off while pressed lifts the finger.
  send(mouse_button(true, 70, 60));
  // The button is still down here. The touch ends in the normal way instead of vanishing, so
  // whoever follows it gets to see the Ended phase.
  in.set_touch_emulation(false);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
  send(key(SDLK_SPACE, true));
  send(mouse_button(true, 1, 1));
  send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  // Moves past the frame of the presses, so everything is simply held when the focus goes.
  frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(e);
  // No key, button or finger was released by an event of its own. Each release checked here comes
  // from the focus event, and it shows as a proper release edge, not just as a cleared state.
  EXPECT_FALSE(in.focused());
  EXPECT_FALSE(in.button("Fire1"));
  EXPECT_TRUE(in.button_up("Fire1"));
  EXPECT_FALSE(in.mouse_button(SDL_BUTTON_LEFT));
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(InputTest, OverridesDriveTheSameNames) {
  in.set_axis_override("Horizontal", 0.25f);
  send(key(SDLK_RIGHT, true));
  // A full second would ramp the held key far past 0.25, yet the override hides it.
  in.update(1.0f);
  EXPECT_EQ(in.axis("Horizontal"), 0.25f);
  in.set_axis_override("Rudder", 7.0f);
  // Overrides keep to the range of an axis: 7 is cut to 1.
  EXPECT_EQ(in.axis("Rudder"), 1.0f);
  in.set_button_override("Fire2", true);
  EXPECT_TRUE(in.button("Fire2"));
  EXPECT_TRUE(in.button_down("Fire2"));
  frame();
  in.set_button_override("Fire2", true);
  EXPECT_FALSE(in.button_down("Fire2")) << "held is not pressed again";
  in.set_button_override("Fire2", false);
  EXPECT_TRUE(in.button_up("Fire2"));
  in.clear_overrides();
  // No update runs after the clearing, so the keyboard value must have gone on ramping underneath
  // the override.
  EXPECT_EQ(in.axis("Horizontal"), 1.0f) << "back to the keyboard";
}

TEST_F(InputTest, ScriptedKeysActAsTheKeyboard) {
  in.press_key(SDLK_UP, true);
  EXPECT_TRUE(in.key_down(SDLK_UP));
  EXPECT_EQ(in.axis_raw("Vertical"), 1.0f);
  in.update(0.02f);
  // The step is worked out from the bindings in use, so a change to the game's sensitivity does
  // not break this check.
  EXPECT_NEAR(in.axis("Vertical"), 0.02f * in.bindings().axis("Vertical")->sensitivity, 1e-5f) << "it ramps";
  frame();
  in.press_key(SDLK_UP, false);
  EXPECT_TRUE(in.key_up(SDLK_UP));
  EXPECT_FALSE(in.key(SDLK_UP));
}

// The mouse as a centred stick: off, the pointer steers nothing and its buttons only click; on,
// its offset from the window's centre is the deflection, radially, past a small dead zone, full
// at the radius (in halves of the shorter side: 0.35 x 300 = 105 pixels in an 800 x 600 window).
TEST_F(InputTest, MouseStickDeflectsTheAxesFromTheWindowsCentre) {
  const MouseStick& m = in.bindings().mouse_stick;
  ASSERT_FALSE(m.enabled) << "the game's map starts with the mouse pointing";
  const float radius = m.radius * 300;
  send(mouse_move(400 + static_cast<int>(radius), 300));
  send(mouse_button(true, 400 + static_cast<int>(radius), 300));
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  EXPECT_FALSE(in.button("Fire1"));
  EXPECT_EQ(in.mouse_stick(), Vec2::zero());
  // Released before the stick is turned on. The left button fires in that mode, and one still held
  // would blur the later check of its press.
  send(mouse_button(false, 400 + static_cast<int>(radius), 300));

  in.set_mouse_stick(true);
  EXPECT_TRUE(in.mouse_stick_on());
  // The pointer is still a full radius to the right of the centre. Its old position does not
  // count; the stick deflects only once the mouse moves again.
  EXPECT_EQ(in.axis("Horizontal"), 0.0f) << "turning it on puts the stick at the centre";
  // Half a radius is rescaled past the dead zone, as on a pad. In the diagonal case both offsets
  // are 0.7071 of the radius, which makes a vector of length 1, so each axis reads 0.7071 and not
  // 1.
  struct Case {
    float dx, dy;  // pixels from the centre, SDL's y (down)
    float horizontal, vertical;
  } cases[] = {
      {0.03f * radius, 0, 0, 0},                  // inside the dead zone
      {radius, 0, 1, 0},                          // full right
      {2 * radius, 0, 1, 0},                      // beyond the radius: still full
      {0, -radius, 0, 1},                         // up the screen: pushed forward (nose down)
      {0.5f * radius, 0, (0.5f - m.dead_zone) / (1 - m.dead_zone), 0},
      {-radius * 0.7071f, radius * 0.7071f, -0.7071f, -0.7071f},  // diagonal: radial, not square
  };
  for (const Case& c : cases) {
    // Row 299 is the centre: counted from the bottom it is 599 - 299 = 300, half the height.
    // Offsets are rounded to whole pixels, each about 0.01 of the 105-pixel radius, hence the
    // tolerance of 0.02.
    send(mouse_move(400 + static_cast<int>(std::lround(c.dx)), 299 + static_cast<int>(std::lround(c.dy))));
    EXPECT_NEAR(in.axis("Horizontal"), c.horizontal, 0.02f) << c.dx << ", " << c.dy;
    EXPECT_NEAR(in.axis("Vertical"), c.vertical, 0.02f) << c.dx << ", " << c.dy;
  }
  EXPECT_EQ(in.axis("Rudder"), 0.0f) << "only the axes that list the mouse";
  send(key(SDLK_LEFT, true));
  // Gives the key time to ramp fully. The stick still rests on the diagonal at about -0.71, so a
  // reading of -1 has to come from the key.
  in.update(1.0f);
  EXPECT_NEAR(in.axis("Horizontal"), -1.0f, 1e-5f) << "the stronger input wins";
  send(mouse_button(true, 400, 300));
  EXPECT_TRUE(in.button_down("Fire1")) << "the left button fires while the mouse flies";
  send(mouse_button(true, 400, 300, 0, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(in.button("Fire2"));
  in.set_mouse_stick(false);
  // Both mouse buttons are still down. Switching the stick off lets go of the actions they were
  // holding.
  EXPECT_FALSE(in.button("Fire1"));
}

// The two totals agree by different sums. This frame's turn is 2 + 0.5, taken as reported, and the
// running total is 1 + 2 - 0.5, because a flipped event means the wheel turned the other way.
TEST_F(InputTest, TheWheelsTurnsAddUpAcrossFrames) {
  auto wheel = [](float y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    // The cast drops the fraction, so half a notch has y = 0 and shows only in preciseY.
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
  };
  send(wheel(1, false));
  frame();
  send(wheel(2, false));
  send(wheel(0.5f, true));  // "natural" scrolling: the same turn reported the other way
  EXPECT_FLOAT_EQ(in.mouse_wheel().y, 2.5f) << "this frame's, as SDL said it";
  EXPECT_FLOAT_EQ(in.mouse_wheel_total(), 2.5f) << "the wheel itself, since the start";
}

TEST_F(InputTest, TiltEmulationFromTheMouse) {
  EXPECT_EQ(in.acceleration(), Vec3::zero()) << "no sensor and no emulation";
  in.set_motion_emulation(MotionEmulation::Mouse);
  send(mouse_move(400, 300));  // y 299 from the bottom: the centre, within half a pixel
  // With the pointer at the centre, gravity is split equally between down and away from the
  // player, as if the device were tilted back by 45 degrees: both parts are -0.7071.
  Vec3 g = in.acceleration();
  EXPECT_NEAR(g.x, 0.0f, 1e-5f);
  EXPECT_NEAR(g.y, -0.7071f, 5e-3f);
  EXPECT_NEAR(g.z, -0.7071f, 5e-3f);
  send(mouse_move(799, 300));
  // The right edge stands for a roll of 60 degrees, so x reads about 0.866.
  EXPECT_NEAR(in.acceleration().x, std::sin(60 * kDeg2Rad), 5e-3f);
  // A pad's accelerometer takes over: the pad lying flat reads (0, 0, -1).
  send(pad_accel(8, 0, SDL_STANDARD_GRAVITY, 0));
  EXPECT_TRUE(in.has_accelerometer());
  g = in.acceleration();
  EXPECT_NEAR(g.x, 0, 1e-6f);
  EXPECT_NEAR(g.y, 0, 1e-6f);
  EXPECT_NEAR(g.z, -1, 1e-6f);
}

// The device's own accelerometer, as SDL's sensor API reports it: by instance id, read only for
// a sensor this input opened, and ahead of a pad's.
TEST_F(InputTest, DeviceAccelerometerFeedsTiltAheadOfAPad) {
  const float g = SDL_STANDARD_GRAVITY;
  in.set_motion_emulation(MotionEmulation::Mouse);
  send(mouse_move(799, 300));
  // Kept for comparison: as long as no usable sensor has reported, the acceleration must stay
  // equal to this value.
  const Vec3 emulated = in.acceleration();
  send(sensor_update(5, 0, g, 0));
  EXPECT_FALSE(in.has_accelerometer()) << "a sensor nobody opened";
  // The type is stored with the id, so a reading from a tracked gyroscope is not mistaken for
  // acceleration.
  in.track_sensor(6, SDL_SENSOR_GYRO);
  send(sensor_update(6, 0, g, 0));
  EXPECT_FALSE(in.has_accelerometer()) << "a gyroscope is no accelerometer";
  EXPECT_EQ(in.acceleration(), emulated);

  in.track_sensor(5, SDL_SENSOR_ACCEL);
  send(sensor_update(5, 0, g, 0));  // held upright facing the player
  ASSERT_TRUE(in.has_accelerometer());
  Vec3 a = in.acceleration();
  EXPECT_NEAR(a.x, 0, 1e-6f);
  // The same raw reading from a pad gives (0, 0, -1) in the test above. The device's axes already
  // match the screen and are not rotated, so here gravity runs along -y.
  EXPECT_NEAR(a.y, -1, 1e-6f);
  EXPECT_NEAR(a.z, 0, 1e-6f);
  // A pad lying flat reports too; the device in hand still tilts the game.
  send(pad_accel(8, 0, g, 0));
  EXPECT_NEAR(in.acceleration().y, -1, 1e-6f);
  send(sensor_update(5, -g, 0, 0));  // rolled right side down
  EXPECT_NEAR(in.acceleration().x, 1, 1e-6f);
  // Closed, the sensor is forgotten and the emulation is back.
  in.close_devices();
  EXPECT_FALSE(in.has_accelerometer());
  EXPECT_EQ(in.acceleration(), emulated);
}

TEST_F(InputTest, GyroscopeIsOffUntilAskedAndEmulatedWithoutASensor) {
  // Until it is enabled the gyroscope reports no rotation at all, not an emulated one.
  EXPECT_EQ(in.gyro_attitude(), Quat::identity());
  in.set_gyro_enabled(true);
  in.set_gyro_update_interval(0.0133f);
  EXPECT_FLOAT_EQ(in.gyro_update_interval(), 0.0133f);
  in.set_motion_emulation(MotionEmulation::Mouse);
  send(mouse_move(400, 300));
  // The inverse of the attitude takes the world's down into the device's own axes. A result along
  // -y means that gravity runs towards the bottom edge of the screen.
  Vec3 down = Quat::inverse(in.gyro_attitude()) * Vec3{0, 0, -1};
  EXPECT_NEAR(down.y, -1.0f, 1e-2f) << "the virtual device is held upright";
}

}  // namespace
