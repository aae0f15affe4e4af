/*
 * Builds a new player's record and grows shorter records to the same sizes, so both paths share
 * one set of default values.
 */
#include "game/data/game_save.h"

#include <cstddef>

namespace {

// A new player's mission state: mission 0 of campaigns 0, 1 and 2 is open, the rest locked.
int InitialMissionState(int campaign, int mission) { return (campaign <= 2 && mission == 0) ? 0 : -1; }

template <class T>
void PadTo(std::vector<T>& v, int n, const T& value) {
  if (v.size() < static_cast<size_t>(n)) v.resize(n, value);
}

}  // namespace

GAMESAVE InitialGameSave(int64_t fuelTime) {
  GAMESAVE s;
  s.funds = 20000;
  s.diamonds = 50;
  s.fuel = 200;
  s.fuelTime = fuelTime;
  s.isAds = true;
  PadToGameSizes(s);
  return s;
}

void PadToGameSizes(GAMESAVE& save) {
  PadTo(save.planeSave, kPlaneSaveCount, PLANESAVE{});
  for (int i = 0; i < kPlaneSaveCount; ++i) {
    PLANESAVE& p = save.planeSave[i];
    PadTo(p.upgradeState, kFigureCount, 0);
    PadTo(p.upgradeStage, kFigureCount, 0);
    PadTo(p.upgradeTime, kFigureCount, int64_t{0});
  }
  PadTo(save.campaignSave, kCampaignSaveCount, CAMPAIGNSAVE{});
  for (int c = 0; c < kCampaignSaveCount; ++c) {
    std::vector<int>& states = save.campaignSave[c].missionState;
    // Only the missing tail is filled: 12 stored states for campaign 1 gain indexes 12 to 19 as
    // locked, and mission 0 gets its default only when the list was empty.
    const int have = static_cast<int>(states.size());
    for (int m = have; m < MissionSlots(c); ++m) states.push_back(InitialMissionState(c, m));
  }
  // Taken before padding, which would hide that the array was empty; a shorter non-empty array
  // keeps its own flag for scene 0.
  const size_t flags = save.sceneUnlock.size();
  PadTo(save.sceneUnlock, kSceneFlagCount, 0);
  if (flags == 0) save.sceneUnlock[0] = 1;
}
