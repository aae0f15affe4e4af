/*
 * Builds the tables and a starting record, and computes plane figures from them. EnsureLoaded runs
 * Init before LoadGame, so a failed load leaves the new player's record in place.
 */
#include "game/data/game_data.h"

#include <algorithm>

#include "engine/storage/clock.h"
#include "game/data/save_limits.h"

void GameData::Init() {
  maxFuel = 200;
  fuelTicks = 3'000'000'000LL;  // 5 minutes
  // Reads fuelTicks, so that must be set first.
  gameSave = InitialGameSave(eng::utc_clock().now_ticks() + fuelTicks);
  oldSave = GAMESAVE{};
  unsaved = UnsavedSave{};
  campaignData = {};
  campaignData[0].missionData.resize(10);
  campaignData[1].missionData.resize(20);
  campaignData[2].missionData.resize(20);
  planeData = {};
  CampaignData();
  PlaneData();
  sceneUnlock = {SCENEUNLOCK{0, -1}, SCENEUNLOCK{1, 5}, SCENEUNLOCK{2, 5}, SCENEUNLOCK{1, 13},
                 SCENEUNLOCK{2, 13}};
  // Each pass fills one row in each of three groups of five: k = 4 gives row 4 {0, 9, 100, 10},
  // row 9 {1, 19, 100, 50} and row 14 {2, 19, 100, 50}.
  for (int k = 0; k < 5; ++k) {
    goldReward[k] = GOLDREWARD{0, 2 * k + 1, 20 * (k + 1), k == 4 ? 10 : 5};
    goldReward[5 + k] = GOLDREWARD{1, 4 * k + 3, 20 * (k + 1), 10 * (k + 1)};
    goldReward[10 + k] = GOLDREWARD{2, 4 * k + 3, 20 * (k + 1), 10 * (k + 1)};
  }
  gameSaveExists = true;
}

void GameData::EnsureLoaded() {
  if (gameSaveExists) return;
  Init();
  LoadGame();
}

float GameData::Figure(int planeID, int i, int stage) {
  const PLANEDATA& p = planeData[planeID];
  // The aircraft is tuned for the hangar's stages; a figure beyond them could fly it anywhere.
  return p.spec[i] + p.plus[i] * static_cast<float>(std::clamp(stage, 0, kMaxUpgradeStage));
}

float GameData::PerformanceValue(int planeID, std::span<const int> stages) {
  float sum = 0;
  for (int i = 0; i < 4; ++i) sum += Figure(planeID, i, i < static_cast<int>(stages.size()) ? stages[i] : 0);
  return 25.0f * sum;
}
