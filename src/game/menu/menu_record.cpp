/*
 * Advances the menu's state by a step or a frame and tells the caller what to show or load instead
 * of doing it. UpdateFade and Back answer with a FadeEvent or a BackStep; the orbit and the
 * credits leave their results in fields. StartFadeIn and StartLaunchFade set the direction and the
 * count that UpdateFade then runs from.
 */
#include "game/menu/menu_record.h"

#include <algorithm>
#include <cmath>

namespace {

namespace S = MenuScreen;

// The automatic orbit, degrees per second, and how fast the rate follows the pointer or settles.
constexpr float kAutoOrbitRate = 10;
constexpr float kDragGain = 0.2f;      // degrees per pixel of pointer movement
constexpr float kDragFollow = 0.8f;
constexpr float kAutoFollow = 0.1f;
constexpr float kHeightFollow = 0.02f; // per frame, toward the aircraft's parked height
constexpr float kPitchMin = 0, kPitchMax = 40;
constexpr float kHomePitch = 2, kHomeYaw = 150, kHomeDepth = -30;
// The camera stands off 1.5 chase distances, but no further than 36 m for a long one.
constexpr float kLongChase = -24, kLongChaseDepth = -36, kChaseFactor = 1.5f;

}  // namespace

void MenuRecord::FixedStep() {
  frameCount = (frameCount + 1) % kFrameCountPeriod;
  // From reward state 4 on the counter stands still until Back closes a dialog on the mission list
  // and sets it.
  if (menuID == S::Missions && rewardState <= 3) rewardCount += 1;
}

float MenuRecord::FadeAlpha() const {
  // The count runs on to 360 during the launch screen, so the clamp keeps the overlay fully black;
  // a count of 30 gives 0.5.
  return std::clamp(static_cast<float>(fadeCount) / kFadeFrames, 0.0f, 1.0f);
}

void MenuRecord::StartFadeIn() {
  fadeDir = FadeDir::FadingIn;
  fadeCount = kFadeFrames;
}

void MenuRecord::StartLaunchFade() {
  fadeDir = FadeDir::Launching;
  fadeCount = 0;
}

FadeEvent MenuRecord::UpdateFade() {
  if (fadeDir == FadeDir::Idle) return FadeEvent::None;
  fadeCount += fadeDir >= 1 ? 1 : -1;
  if (fadeDir >= 1) {
    // Tested for equality so that the event comes in one frame only, while the count goes on to
    // 360.
    if (fadeCount == kFadeFrames) return FadeEvent::LaunchScreen;
    if (fadeCount >= kLaunchScreenEnd) {
      fadeDir = FadeDir::Idle;
      return FadeEvent::LoadMission;
    }
    return FadeEvent::None;
  }
  if (fadeCount <= 0) {
    fadeCount = 0;
    fadeDir = FadeDir::Idle;
    return FadeEvent::FadedIn;
  }
  return FadeEvent::None;
}

BackStep MenuRecord::Back(bool dialogShown) {
  BackStep step;
  if (dialogShown) {
    step.closeDialog = true;
    if (menuID == S::Statistics) step.showBanner = true;
    else if (menuID == S::Missions && rewardState >= 4) rewardCount = 31;  // the reward sequence goes on
    step.show = menuID;
    return step;
  }
  // The cases only choose the target, and the move itself follows the switch. A case that leaves
  // menuBackID alone goes where it already pointed.
  switch (menuID) {
    case S::Main: step.quitDialog = true; break;
    case S::Campaigns:
    case S::SurvivalScenes:
    case S::FreeFlightScenes:
    case S::Hangar: menuBackID = S::Main; break;
    case S::Settings:
      step.storeSettings = true;
      menuBackID = S::Main;
      break;
    case S::Credits:
      menuBackID = isEndCredit ? S::Campaigns : S::Settings;
      isEndCredit = false;
      break;
    case S::Statistics:
      step.hideBanner = true;
      menuBackID = S::Main;
      break;
    case S::Missions: menuBackID = S::Campaigns; break;
    case S::MissionHangar: menuBackID = S::Missions; break;
    case S::MissionUpgrades: menuBackID = S::MissionHangar; break;
    case S::SurvivalHangar: menuBackID = S::SurvivalScenes; break;
    case S::SurvivalUpgrades: menuBackID = S::SurvivalHangar; break;
    case S::FreeFlightHangar: menuBackID = S::FreeFlightScenes; break;
    case S::FreeFlightUpgrades: menuBackID = S::FreeFlightHangar; break;
    case S::HangarUpgrades: menuBackID = S::Hangar; break;
    default: break;  // the store goes back where it was opened from
  }
  menuID = menuBackID;
  step.show = menuBackID;
  return step;
}

int MenuRecord::OpeningScreen(int storedMenuID) {
  switch (storedMenuID) {
    case S::SurvivalScenes:
    case S::FreeFlightScenes:
    case S::Missions: return storedMenuID;
    default: return S::Main;
  }
}

void MenuRecord::StartCredits() {
  creditY = kCreditStartY;
  creditAlpha = 0;
}

bool MenuRecord::UpdateCredits(float frameTime) {
  creditY += kCreditRise * frameTime;
  creditAlpha = std::min(creditAlpha + kCreditFadeIn * frameTime, kCreditAlphaMax);
  return creditY > kCreditEndY;
}

void MenuRecord::OrbitHome() {
  orbitPitch = kHomePitch;
  orbitYaw = kHomeYaw;
  camDepth = kHomeDepth;
  orbitXY = {};
  dir = 1;
}

void MenuRecord::UpdateOrbit(const OrbitInput& in) {
  // Without this, a press far from the last position would count as a drag over that whole
  // distance.
  if (in.pointerWentDown) lastXY = in.pointer;
  if (dragPlane) {
    // A move of 10 pixels aims at 2 degrees per frame: from rest the rate is 1.6 after one such
    // frame and 1.92 after the next.
    orbitXY += ((in.pointer - lastXY) * kDragGain - orbitXY) * kDragFollow;
    if (menuID != S::Main) dir = 0;
    else dir = orbitXY.x <= 0 ? -1 : 1;  // a fling keeps the camera circling the way it went
  } else {
    // After a drag on a screen other than the main one dir is 0, so the target is zero and the
    // rate loses a tenth each frame.
    orbitXY += (eng::Vec2(kAutoOrbitRate * in.frameTime * static_cast<float>(dir), 0) - orbitXY) * kAutoFollow;
  }
  lastXY = in.pointer;
  orbitHeight += (in.groundOffsetY - orbitHeight) * kHeightFollow;
  orbitYaw += orbitXY.x;
  orbitPitch = std::clamp(orbitPitch - orbitXY.y, kPitchMin, kPitchMax);
  // A chase distance of -20 gives -30 and one of -40 gives -36; at -24 both branches meet at -36,
  // so the depth does not jump.
  const float target = in.thirdCamZ <= kLongChase ? kLongChaseDepth : kChaseFactor * in.thirdCamZ;
  camDepth += in.frameTime * (target - camDepth);
}

void MenuRecord::SetVolume(float value) {
  // std::clamp would let a NaN through, so a value that is not finite leaves the volume as it was.
  volume_music = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : volume_music;
}
