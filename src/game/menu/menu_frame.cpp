// The menu's fixed step and frame:
//   fixed step: frameCount 0..29 round; the reward sequence's counter on the mission list
//   frame:      the back button shown off the main screen; the back key (Escape, the pad's
//               back button) released runs the back action unless a reward sequence runs; the
//               economy's timer pass once per 30 steps and the header's counters; the camera
//               orbit; the fade; the credits' roll and the scene scroller on their screens; F10 (desktop) keeps
//               a screenshot in the data folder's capture/
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/capture.h"

namespace {
// The named button of the back action: Escape and the system back key, the pad's B and Back.
constexpr char kBackButton[] = "Cancel";
constexpr char kScreenshotButton[] = "Screenshot";
}  // namespace

void MenuControl::fixed_update() { FixedStep(); }

void MenuControl::update() {
  if (!started_) return;
  widgets::Show(BackBtn.get(), menuID != MenuScreen::Main);
  if (rewardState == 0 && eng::input().button_up(kBackButton)) ButtonBack();
  if (frameCount == 0) UpdateTime();
  UpdateNumbers();
  UpdateOrbitCamera();
  UpdateFade();
  if (menuID == MenuScreen::Credits) UpdateCredits();
  if (menuID == MenuScreen::SurvivalScenes || menuID == MenuScreen::FreeFlightScenes) UpdateSceneScroller();
  if (eng::input().button_down(kScreenshotButton)) SaveCaptureScreenshot(screenshots_);
}
