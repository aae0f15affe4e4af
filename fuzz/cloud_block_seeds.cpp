// fuzz_cloud_block_seeds DIR: writes valid current and legacy cloud blocks into DIR.
#include <cstdio>
#include <fstream>
#include <string>

#include "game/data/save_nrbf.h"
#include "seed_file.h"

namespace {

// Starts from the initial record, so whatever is not assigned below keeps its initial value; the
// fixed argument takes the place of a clock reading.
GAMESAVE Played() {
  GAMESAVE s = InitialGameSave(638'000'000'000'000'000LL);
  s.funds = 1'234'567;
  s.diamonds = 89;
  s.fuel = 150;
  s.planeSave[0].state = 1;
  s.planeSave[2] = PLANESAVE{2, 638'000'000'100'000'000LL, {2, 0, 0, 0}, {3, 5, 1, 0}, {638'000'000'200'000'000LL, 0, 0, 0}};
  s.campaignSave[1].missionState[0] = 1;
  s.campaignSave[1].missionState[1] = 0;
  s.sceneUnlock[1] = 1;
  s.isAds = false;
  s.planeKills = 321;
  // 5432.125, 987.5 and 12.5f are all exact in binary, so none of the three is rounded when
  // stored.
  s.totalPlayTime = 5432.125;
  s.totalDistance = 987.5;
  s.totalPercent = 12.5f;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  GAMESAVE legacy = LegacyShapedSave();
  legacy.funds = 77'000;
  legacy.planeSave[4].state = 1;
  legacy.campaignSave[0].missionState[0] = 1;
  // Copied after the edits above, so it also carries the 77'000 funds and the two states set to 1.
  GAMESAVE longCampaign = legacy;
  // resize fills only the added entries with 1; those already there keep their values.
  longCampaign.campaignSave[1].missionState.resize(30, 1);
  longCampaign.sceneUnlock.resize(10);
  // The && chain stops at the first failed write: later seeds are then not attempted, earlier ones
  // stay in DIR, and the exit code is 1. The last seed puts the Played() record, not a
  // LegacyShapedSave() one, through the legacy layout.
  bool ok = WriteSeed(dir, "current-initial.bin", GameSaveToNrbf(InitialGameSave(0))) &&
            WriteSeed(dir, "current-played.bin", GameSaveToNrbf(Played())) &&
            WriteSeed(dir, "legacy.bin", GameSaveToNrbf(legacy, SaveLayout::Legacy)) &&
            WriteSeed(dir, "legacy-long-campaign.bin", GameSaveToNrbf(longCampaign, SaveLayout::Legacy)) &&
            WriteSeed(dir, "current-as-legacy-layout.bin", GameSaveToNrbf(Played(), SaveLayout::Legacy));
  if (!ok) std::fprintf(stderr, "cannot write seeds into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
