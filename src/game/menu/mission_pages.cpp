/*
 * Works out which mission the list selects and how its page and picture move, as plain numbers
 * with no widget touched. The carousel and the fader are small state machines that the caller
 * steps. The event a step returns tells the caller when to fill, copy or swap what is shown.
 */
#include "game/menu/mission_pages.h"

namespace {
constexpr float kSwipeDistance = 10;
constexpr float kFirstDotX = 20, kDotSpacing = 40;
}  // namespace

int SelectOnOpening(std::span<const int> states, int current) {
  for (int k = static_cast<int>(states.size()) - 1; k >= 0; --k)
    if (states[static_cast<size_t>(k)] == MissionState::Open) return k;
  return current;
}

int PageLeft(int mission) { return mission > 0 ? mission - 1 : mission; }
int PageRight(int mission, int missions) { return mission < missions - 1 ? mission + 1 : mission; }

Swipe SwipeOf(float pressX, float releaseX) {
  const float moved = releaseX - pressX;
  if (moved > kSwipeDistance) return Swipe::Left;
  if (moved < -kSwipeDistance) return Swipe::Right;
  return Swipe::None;
}

// Centres the row on 0: three missions give -40, 0 and 40.
float MissionDotX(int mission, int missions) {
  return kFirstDotX + kDotSpacing * static_cast<float>(mission) - (kDotSpacing / 2) * static_cast<float>(missions);
}

MissionCarousel::Event MissionCarousel::Update(int selectedMission, float frameTime) {
  if (dir == 0) {
    if (selectedMission == lastMissionID) return Event::None;
    dir = selectedMission > lastMissionID ? 1 : -1;
    arrivingX = dir * kPageWidth;
    // Set as the slide starts, so a selection changed in mid-slide waits until the slide has
    // finished and an idle call sees it.
    lastMissionID = selectedMission;
    return Event::FillArriving;
  }
  const float target = -dir * kPageWidth;
  // x closes a share of the gap each frame and slows as it nears the page width, so 1278 counts as
  // arrived. Multiplying by dir lets one test serve both directions.
  if (dir * x <= -kDone) {
    dir = 0;
    x = 0;
    return Event::Finished;
  }
  const float rate = dir * x > -kPageWidth / 2 ? kSlowRate : kFastRate;
  x += frameTime * rate * (target - x);
  return Event::None;
}

void MissionCarousel::Init(int selectedMission) {
  dir = 0;
  x = 0;
  lastMissionID = selectedMission;
}

PictureFader::Event PictureFader::Step(bool onScreen, int campaign, int mission, bool locked) {
  if (!onScreen) {
    // Leaves the fade one step from its end, so the first step back on screen swaps the picture at
    // once.
    dir = -1;
    alphaCount = 1;
    return Event::None;
  }
  switch (dir) {
    case -1:
      alphaCount = lockedShown ? 0 : alphaCount - 1;
      if (alphaCount > 0) return Event::None;
      alphaCount = 0;
      dir = 1;
      lastGameMode = campaign;
      lastMapID = mission;
      lockedShown = locked;
      return Event::Swap;
    case 1:
      alphaCount = lockedShown ? kSteps : alphaCount + 1;
      if (alphaCount >= kSteps) dir = 0;
      return Event::None;
    default:
      if (campaign != lastGameMode || mission != lastMapID) dir = -1;
      return Event::None;
  }
}
