#pragma once
// The fields of the save records, named and ordered once. The stored text and the cloud block
// both walk these lists, so a field added here reaches every format in the same place.
// f(name, field) is called for every field in declaration order.
#include <concepts>
#include <type_traits>

#include "game/data/game_save.h"

template <class S, class T>
concept RecordOf = std::same_as<std::remove_const_t<S>, T>;

// The fields of the older cloud layout: the first seven, funds to sceneUnlock.
inline constexpr int kLegacyFieldCount = 7;

template <class S, class F>
  requires RecordOf<S, GAMESAVE>
void VisitFields(S& s, F&& f) {
  f("funds", s.funds);
  f("diamonds", s.diamonds);
  f("fuel", s.fuel);
  f("fuelTime", s.fuelTime);
  f("planeSave", s.planeSave);
  f("campaignSave", s.campaignSave);
  f("sceneUnlock", s.sceneUnlock);
  f("isAds", s.isAds);
  f("planeKills", s.planeKills);
  f("shipKills", s.shipKills);
  f("carKills", s.carKills);
  f("buildingKills", s.buildingKills);
  f("totalDeath", s.totalDeath);
  f("missionStarts", s.missionStarts);
  f("missionCompletes", s.missionCompletes);
  f("missionFails", s.missionFails);
  f("maxSurvivalWaves", s.maxSurvivalWaves);
  f("maxSurvivalKills", s.maxSurvivalKills);
  f("totalSurvivalWaves", s.totalSurvivalWaves);
  f("totalSurvivalKills", s.totalSurvivalKills);
  f("totalPlayTime", s.totalPlayTime);
  f("totalDistance", s.totalDistance);
  f("totalFundsEarned", s.totalFundsEarned);
  f("totalFundsBuy", s.totalFundsBuy);
  f("totalFundsSpent", s.totalFundsSpent);
  f("totalGoldEarned", s.totalGoldEarned);
  f("totalGoldBuy", s.totalGoldBuy);
  f("totalGoldSpent", s.totalGoldSpent);
  f("totalPercent", s.totalPercent);
}

template <class S, class F>
  requires RecordOf<S, PLANESAVE>
void VisitFields(S& s, F&& f) {
  f("state", s.state);
  f("finishTime", s.finishTime);
  f("upgradeState", s.upgradeState);
  f("upgradeStage", s.upgradeStage);
  f("upgradeTime", s.upgradeTime);
}

template <class S, class F>
  requires RecordOf<S, CAMPAIGNSAVE>
void VisitFields(S& s, F&& f) {
  f("missionState", s.missionState);
}
