/*
 * Builds the sample records that the save tests store, load and compare. One base record is filled
 * with varied values, and the other two are copies of it with a few fields or array sizes changed.
 * A change to the base therefore reaches all three.
 */
#include "save_samples.h"

#include <limits>

GAMESAVE WellUsedSave() {
  GAMESAVE s = InitialGameSave(638'000'000'000'000'000LL);
  s.funds = 9'876'543'210'123LL;
  s.diamonds = 4'321;
  s.fuel = 137;
  s.fuelTime = 638'123'456'789'012'345LL;
  for (int p = 0; p < 14; ++p) {
    PLANESAVE& e = s.planeSave[p];
    e.state = p % 3;  // not owned, owned, in delivery
    e.finishTime = e.state == 2 ? 638'100'000'000'000'000LL + p : 0;
    for (int f = 0; f < 4; ++f) {
      // Stages cycle through 0 to 5, the whole range a loaded record may keep.
      e.upgradeStage[f] = (p + f) % 6;
      // Exactly one of the four figures per plane gets state 2 and a time, such as figure 3 for
      // plane 1.
      e.upgradeState[f] = (p + f) % 4 == 0 ? 2 : 0;
      e.upgradeTime[f] = e.upgradeState[f] ? 638'200'000'000'000'000LL + 10 * p + f : 0;
    }
  }
  for (int m = 0; m < 10; ++m) s.campaignSave[0].missionState[m] = 1;
  for (int m = 0; m < 13; ++m) s.campaignSave[1].missionState[m] = 1;
  s.campaignSave[1].missionState[13] = 0;
  s.campaignSave[2].missionState[0] = 1;
  s.campaignSave[2].missionState[1] = 0;
  s.sceneUnlock[1] = 1;
  s.sceneUnlock[3] = 1;
  s.isAds = false;
  int64_t v = 1;
  s.planeKills = 1'234;
  s.shipKills = 56;
  s.carKills = 78;
  s.buildingKills = 90;
  s.totalDeath = 12;
  s.missionStarts = 345;
  s.missionCompletes = 67;
  s.missionFails = 89;
  s.maxSurvivalWaves = 23;
  s.maxSurvivalKills = 145;
  s.totalSurvivalWaves = std::numeric_limits<int64_t>::max();
  s.totalSurvivalKills = std::numeric_limits<int64_t>::min();
  s.totalPlayTime = 98'765.432109876543;
  s.totalDistance = 0.1 + 0.2;
  // 2^53 + 1 would come back as 2^53 if a codec passed it through a double.
  s.totalFundsEarned = (v << 53) + 1;  // not representable as a double
  s.totalFundsBuy = -7;
  s.totalFundsSpent = 3'000'000'000LL;
  s.totalGoldEarned = 4'000'000'001LL;
  s.totalGoldBuy = 0;
  s.totalGoldSpent = 999;
  s.totalPercent = 100.0f / 3.0f;
  return s;
}

GAMESAVE InRangeSave() {
  GAMESAVE s = WellUsedSave();
  // Replaces the three values a load would change: both 64-bit limits and the negative -7.
  s.totalSurvivalWaves = 4'000'000'123LL;
  s.totalSurvivalKills = 5'000'000'456LL;
  s.totalFundsBuy = 7;
  return s;
}

GAMESAVE OddShapedSave() {
  GAMESAVE s = WellUsedSave();
  s.planeSave.resize(53);
  s.planeSave[52].state = 1;
  // Six stages and one time, where a new plane has four of each.
  s.planeSave[52].upgradeStage = {1, 2, 3, 4, 5, 5};
  s.planeSave[52].upgradeTime = {9};
  s.campaignSave[1].missionState.resize(30, 1);
  s.campaignSave.push_back(CAMPAIGNSAVE{{1, 0, -1}});
  s.sceneUnlock.resize(25, 1);
  return s;
}
