#pragma once
// MenuRecord: the main menu's state and rules without a single widget. Which screen is on show
// and where the back action leads, the player's settings, the fade with its launch screen, the
// credits' roll, the camera orbit's motion and the fixed-step counters all live here and are
// tested headless; MenuControl (menu_control.h) is a MenuRecord and shows it: each screen's
// presenter reads the record and turns the player's presses into its operations.
#include <array>
#include <cstdint>

#include "engine/math/vec.h"
#include "game/menu/menu_screens.h"

// The fade overlay's direction (`fadeDir`).
namespace FadeDir {
inline constexpr int FadingIn = -1;  // the screen appears from black
inline constexpr int Idle = 0;
inline constexpr int Launching = 1;  // to black, then the launch screen, then the flight
}  // namespace FadeDir

// What a frame of the fade did.
enum class FadeEvent {
  None,
  FadedIn,       // the overlay has gone
  LaunchScreen,  // the screen is black: show the launch picture and the next tip
  LoadMission,   // the launch screen has been up long enough: load the flight
};

// What the back action does, once the record has applied it.
struct BackStep {
  bool closeDialog = false;    // an open dialog was closed and nothing else happens
  bool showBanner = false;     // ... on the statistics screen, whose banner comes back
  bool quitDialog = false;     // the quit question goes up over the main screen
  bool storeSettings = false;  // the settings screen was left: its values are stored
  bool hideBanner = false;     // the statistics screen was left
  int show = MenuScreen::Main; // the screen shown (the new menuID), unless closeDialog
};

// One frame's pointer and display aircraft, as the orbit reads them.
struct OrbitInput {
  float frameTime = 0;       // seconds
  eng::Vec2 pointer;         // window pixels
  bool pointerWentDown = false;
  float groundOffsetY = 0;   // the display aircraft's parked height (GroundOffset.y)
  float thirdCamZ = -30;     // its chase camera's distance (ThirdCam.z)
};

class MenuRecord {
 public:
  // ---- the choice the menu hands to a flight, read back when the menu starts ----
  int gameMode = MenuMode::Training;
  int mapID = 0;
  std::array<int, 3> missionID{};
  int skyID = 0;
  int planeID = 0;
  int missionPassed = 0;   // a first-time success waits to be celebrated
  int missionsPassed = 0;  // completed missions of the current campaign
  std::array<int, 3> campaignPercent{};

  // ---- navigation ----
  int menuID = MenuScreen::Main;
  int menuBackID = MenuScreen::Main;
  bool isEndCredit = false;  // the credits run because a campaign was finished

  // ---- the player's settings ----
  int controlMode = 0;  // 0 tilt, 1 the on-screen stick
  int invertY = 0;      // 1: pitch inverted
  float volume_music = 0.6f;
  int IGM = 0;          // 1: music during flights
  int RPM = 1;          // 1: music during replays
  int tips_i = 0;       // the next launch-screen tip
  // The desktop's choices ("MouseFlight", "TouchLayout"): read and stored by MenuControl.
  int mouseFlight = 0;  // 1: the mouse is the stick in flight
  int touchLayout = 0;  // 1: the on-screen controls show on a desktop

  // ---- the camera orbit around the display aircraft ----
  int dir = 1;               // the automatic orbit: -1, 0 or 1
  eng::Vec2 lastXY;          // the pointer's last position
  eng::Vec2 orbitXY;         // orbit rate (yaw, pitch), degrees per frame
  bool dragPlane = false;    // the pointer drags the display aircraft
  float orbitPitch = 2;      // the pivot's pitch and yaw (degrees) and height (m)
  float orbitYaw = 150;
  float orbitHeight = 0;
  float camDepth = -30;      // the camera anchor's distance along the pivot's z

  // ---- the fade, the credits, the counters ----
  int fadeDir = FadeDir::Idle;
  int fadeCount = 0;         // 0 clear .. 60 black; the launch screen runs on to 360
  float creditY = 0;         // the credits text's height and opacity
  float creditAlpha = 0;
  int frameCount = 0;        // fixed steps 0..29
  int rewardState = 0;       // the reward sequence after a first-time success, 0 none
  int rewardCount = 0;       // its fixed-step counter

  static constexpr int kFadeFrames = 60;           // a fade in or out
  static constexpr int kLaunchScreenEnd = 360;     // the launch picture shows for 300 frames
  static constexpr int kFrameCountPeriod = 30;     // the timer pass runs once per 30 steps
  static constexpr float kCreditStartY = 320;
  static constexpr float kCreditEndY = 2150;
  static constexpr float kCreditRise = 60;         // units per second
  static constexpr float kCreditFadeIn = 0.5f;     // opacity per second
  static constexpr float kCreditAlphaMax = 0.78f;

  // Each fixed step: frameCount runs 0..29 round, and the reward sequence's counter while the
  // mission list is up.
  void FixedStep();

  // The fade overlay's opacity, 0..1.
  float FadeAlpha() const;
  // One frame of the fade.
  FadeEvent UpdateFade();
  void StartFadeIn();  // from black over 60 frames
  void StartLaunchFade();

  // The back action (the back button, Escape, the pad's back button). dialogShown: the shared
  // dialog is up.
  BackStep Back(bool dialogShown);
  // The screen the start opens for a stored "MenuID": the main screen, the scene choices or
  // the mission list; anything else opens the main screen.
  static int OpeningScreen(int storedMenuID);

  // The credits start at the bottom, clear, and rise; true once they have passed the top.
  void StartCredits();
  bool UpdateCredits(float frameTime);

  // The orbit's home pose (the main screen): pitch 2, yaw 150, depth -30, circling.
  void OrbitHome();
  void DragBegin() { dragPlane = true; }
  void DragEnd() { dragPlane = false; }
  void UpdateOrbit(const OrbitInput& in);

  // The settings screen's switches.
  void ToggleTilt(bool on) { if (on) controlMode = 0; }
  void ToggleTouch(bool on) { if (on) controlMode = 1; }
  void ToggleInvertY(bool on) { invertY = on ? 1 : 0; }
  void ToggleIGM(bool on) { IGM = on ? 1 : 0; }
  void ToggleRPM(bool on) { RPM = on ? 1 : 0; }
  void ToggleMouseFlight(bool on) { mouseFlight = on ? 1 : 0; }
  void ToggleTouchLayout(bool on) { touchLayout = on ? 1 : 0; }
  // The volume slider's value, kept within 0..1.
  void SetVolume(float value);
};
