#pragma once
// The player's save record. Field order matters: it is the order of the stored text and of the
// cloud block. Tick instants count 100 ns ticks since the start of year 1, UTC.
#include <cstdint>
#include <vector>

struct PLANESAVE {
  int state = 0;                     // 0 not owned, 2 bought and in delivery, 1 owned
  int64_t finishTime = 0;            // instant the delivery completes; 0 when none runs
  std::vector<int> upgradeState;     // per figure: 0 idle, 2 an upgrade is running
  std::vector<int> upgradeStage;     // per figure: stage 0..5 reached
  std::vector<int64_t> upgradeTime;  // per figure: instant the running upgrade completes

  bool operator==(const PLANESAVE&) const = default;
};

struct CAMPAIGNSAVE {
  std::vector<int> missionState;  // per mission: -1 locked, 0 open, 1 completed

  bool operator==(const CAMPAIGNSAVE&) const = default;
};

struct GAMESAVE {
  int64_t funds = 0;
  int64_t diamonds = 0;  // gold
  int fuel = 0;
  int64_t fuelTime = 0;  // instant the next fuel unit is due
  std::vector<PLANESAVE> planeSave;
  std::vector<CAMPAIGNSAVE> campaignSave;
  std::vector<int> sceneUnlock;  // per scene: 1 = available
  bool isAds = false;            // interstitials are shown while true
  int64_t planeKills = 0;
  int64_t shipKills = 0;
  int64_t carKills = 0;
  int64_t buildingKills = 0;
  int64_t totalDeath = 0;
  int64_t missionStarts = 0;
  int64_t missionCompletes = 0;
  int64_t missionFails = 0;
  int64_t maxSurvivalWaves = 0;
  int64_t maxSurvivalKills = 0;
  int64_t totalSurvivalWaves = 0;
  int64_t totalSurvivalKills = 0;
  double totalPlayTime = 0;  // seconds flown
  double totalDistance = 0;  // kilometres flown
  int64_t totalFundsEarned = 0;
  int64_t totalFundsBuy = 0;
  int64_t totalFundsSpent = 0;
  int64_t totalGoldEarned = 0;
  int64_t totalGoldBuy = 0;
  int64_t totalGoldSpent = 0;
  float totalPercent = 0;  // overall campaign completion in percent

  bool operator==(const GAMESAVE&) const = default;
};

// Sizes of the record that the game indexes into.
inline constexpr int kPlaneSaveCount = 50;
inline constexpr int kCampaignSaveCount = 10;
inline constexpr int kSceneFlagCount = 20;
inline constexpr int kFigureCount = 4;
// Missions per campaign entry of the record: entry 0 (training) has 10, every other entry 20.
inline constexpr int MissionSlots(int campaign) { return campaign == 0 ? 10 : 20; }

// The record of a new player, with the first fuel unit due at fuelTime.
GAMESAVE InitialGameSave(int64_t fuelTime);

// A stored text or cloud block may carry shorter or missing arrays; the game indexes planes,
// campaigns, missions, scenes and figures up to the sizes of a new record, so shorter arrays are
// extended with a new player's values (locked missions, except mission 0 of campaigns 0 to 2;
// planes not owned; scene 0 open). Longer arrays are kept as they are.
void PadToGameSizes(GAMESAVE& save);
