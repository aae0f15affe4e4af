/*
 * Sells planes, upgrade stages and locked missions against the save record, at the prices and
 * times of the GameData tables. Each purchase first checks its entry and state, then pays through
 * PayFunds or PayGold, and only then writes the new state, so a refusal at any step leaves the
 * record as it was. OfferFor works out what a figure can be sold, and the three upgrade purchases
 * go ahead only on their own kind of offer. Purchases that take time just store an end instant.
 */
#include "game/data/hangar_rules.h"

#include "game/data/economy_clock.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"

namespace {

constexpr int kFixedFigurePlanes[] = {10, 11, 12};

// Checks the ID against both the table and the record, and requires four entries in each upgrade
// array. A non-null result therefore lets callers index planeData by planeID and the arrays by
// figures 0 to 3. It points into save.planeSave, so it lasts only until that vector is resized.
PLANESAVE* SavedPlane(GAMESAVE& save, int planeID) {
  if (planeID < 0 || planeID >= static_cast<int>(GameData::planeData.size()) ||
      planeID >= static_cast<int>(save.planeSave.size()))
    return nullptr;
  PLANESAVE& p = save.planeSave[static_cast<size_t>(planeID)];
  if (p.upgradeState.size() < kFigureCount || p.upgradeStage.size() < kFigureCount ||
      p.upgradeTime.size() < kFigureCount)
    return nullptr;
  return &p;
}

// The cast only lets both overloads share one set of checks; nothing is written through it and the
// result is const again.
const PLANESAVE* SavedPlane(const GAMESAVE& save, int planeID) { return SavedPlane(const_cast<GAMESAVE&>(save), planeID); }

// A price equal to the balance is accepted: 20000 funds pay for a plane at 20000 and leave 0.
bool PayFunds(GAMESAVE& save, int64_t price) {
  if (save.funds < price) return false;
  save.funds -= price;
  save.totalFundsSpent += price;
  return true;
}

bool PayGold(GAMESAVE& save, int64_t price) {
  if (save.diamonds < price) return false;
  save.diamonds -= price;
  save.totalGoldSpent += price;
  return true;
}

// The step from the figure's stage to the next, or null at the top (or a figure that does not exist).
const UPGRADEDATA* NextStep(const PLANESAVE& p, int planeID, int figure) {
  if (figure < 0 || figure >= kFigureCount) return nullptr;
  const int stage = p.upgradeStage[static_cast<size_t>(figure)];
  if (stage < 0 || stage >= kMaxUpgradeStage) return nullptr;
  // Row k leads from stage k to k + 1. planeID is not checked here, so p must come from SavedPlane
  // with the same ID.
  return &GameData::planeData[static_cast<size_t>(planeID)].upgradeData[static_cast<size_t>(stage)];
}

}  // namespace

bool CanUpgrade(int planeID) {
  for (int id : kFixedFigurePlanes)
    if (id == planeID) return false;
  return true;
}

float PlanePerformance(const GAMESAVE& save, int planeID) {
  const PLANESAVE* p = SavedPlane(save, planeID);
  // A plane the table knows but the record cannot supply is rated with an empty stage list; an ID
  // outside the table gives 0.
  if (!p) return planeID >= 0 && planeID < static_cast<int>(GameData::planeData.size()) ? GameData::PerformanceValue(planeID, {}) : 0.0f;
  return GameData::PerformanceValue(planeID, p->upgradeStage);
}

int TotalStages(const GAMESAVE& save, int planeID) {
  const PLANESAVE* p = SavedPlane(save, planeID);
  int total = 0;
  if (p)
    for (int j = 0; j < kFigureCount; ++j) total += p->upgradeStage[static_cast<size_t>(j)];
  return total;
}

Purchase BuyPlane(GAMESAVE& save, int planeID, int64_t now) {
  PLANESAVE* p = SavedPlane(save, planeID);
  if (!p || p->state != PlaneState::NotOwned) return Purchase::NotOffered;  // never bought twice
  const PLANEDATA& table = GameData::planeData[static_cast<size_t>(planeID)];
  if (!PayFunds(save, table.priceFund)) return Purchase::NoFunds;
  p->state = PlaneState::Delivering;
  // Plane 2 has B = 10 in its row, so it arrives 3 x 10 = 30 minutes after now.
  p->finishTime = now + table.time;
  return Purchase::Done;
}

Purchase FinishDelivery(GAMESAVE& save, int planeID, int64_t now) {
  PLANESAVE* p = SavedPlane(save, planeID);
  if (!p || p->state != PlaneState::Delivering) return Purchase::NotOffered;
  // The price depends on the time still to run, so it must be worked out before finishTime is
  // cleared.
  if (!PayGold(save, FinishPrice(p->finishTime - now))) return Purchase::NoGold;
  p->state = PlaneState::Owned;
  p->finishTime = 0;
  return Purchase::Done;
}

UpgradeOffer OfferFor(const GAMESAVE& save, int planeID, int figure) {
  const PLANESAVE* p = SavedPlane(save, planeID);
  if (!p || figure < 0 || figure >= kFigureCount) return UpgradeOffer::Unknown;
  const size_t f = static_cast<size_t>(figure);
  // The cap is tested before the running state, so a figure at stage 5 offers nothing whatever its
  // state says.
  if (p->upgradeStage[f] >= kMaxUpgradeStage) return UpgradeOffer::None;
  if (p->upgradeState[f] == UpgradeState::Running) return UpgradeOffer::Finish;
  if (p->upgradeState[f] != UpgradeState::Idle) return UpgradeOffer::Unknown;
  const UPGRADEDATA* step = NextStep(*p, planeID, figure);
  // With the figure and the cap already tested, only a negative stage ends here.
  if (!step) return UpgradeOffer::Unknown;
  // For plane 0, stage 2 reads a price of 3 x 1000 x 2 = 6000 funds and gives Funds; stage 3 reads
  // 0 funds and 4 x 2 = 8 gold and gives Gold.
  return step->priceFund != 0 ? UpgradeOffer::Funds : UpgradeOffer::Gold;
}

namespace {
// Only a plane in the hangar is upgraded, and not one that keeps its figures.
bool Upgradable(const GAMESAVE& save, int planeID) {
  const PLANESAVE* p = SavedPlane(save, planeID);
  return p && p->state == PlaneState::Owned && CanUpgrade(planeID);
}
}  // namespace

Purchase BuyUpgrade(GAMESAVE& save, int planeID, int figure, int64_t now) {
  // A Funds offer implies an idle figure, so a running upgrade cannot be started again, and it
  // guarantees that the two pointers dereferenced below are not null.
  if (!Upgradable(save, planeID) || OfferFor(save, planeID, figure) != UpgradeOffer::Funds) return Purchase::NotOffered;
  PLANESAVE& p = *SavedPlane(save, planeID);
  const UPGRADEDATA& step = *NextStep(p, planeID, figure);
  if (!PayFunds(save, step.priceFund)) return Purchase::NoFunds;
  p.upgradeState[static_cast<size_t>(figure)] = UpgradeState::Running;
  // upgradeStage stays unchanged while the upgrade runs; FinishUpgrade is what raises it here.
  p.upgradeTime[static_cast<size_t>(figure)] = now + step.time;
  return Purchase::Done;
}

Purchase BuyUpgradeGold(GAMESAVE& save, int planeID, int figure) {
  if (!Upgradable(save, planeID) || OfferFor(save, planeID, figure) != UpgradeOffer::Gold) return Purchase::NotOffered;
  PLANESAVE& p = *SavedPlane(save, planeID);
  if (!PayGold(save, NextStep(p, planeID, figure)->priceDiamond)) return Purchase::NoGold;
  p.upgradeStage[static_cast<size_t>(figure)] += 1;
  return Purchase::Done;
}

Purchase FinishUpgrade(GAMESAVE& save, int planeID, int figure, int64_t now) {
  if (OfferFor(save, planeID, figure) != UpgradeOffer::Finish) return Purchase::NotOffered;
  PLANESAVE& p = *SavedPlane(save, planeID);
  const size_t f = static_cast<size_t>(figure);
  if (!PayGold(save, FinishPrice(p.upgradeTime[f] - now))) return Purchase::NoGold;
  p.upgradeState[f] = UpgradeState::Idle;
  p.upgradeStage[f] += 1;
  p.upgradeTime[f] = 0;
  return Purchase::Done;
}

Purchase UnlockMission(GAMESAVE& save, int campaign, int mission) {
  // The record is laid out for ten campaigns but the tables hold three, so the index has to fit
  // both.
  if (campaign < 0 || campaign >= static_cast<int>(GameData::campaignData.size()) ||
      campaign >= static_cast<int>(save.campaignSave.size()))
    return Purchase::NotOffered;
  const std::vector<MISSIONDATA>& table = GameData::campaignData[static_cast<size_t>(campaign)].missionData;
  std::vector<int>& states = save.campaignSave[static_cast<size_t>(campaign)].missionState;
  if (mission < 0 || mission >= static_cast<int>(table.size()) || mission >= static_cast<int>(states.size()) ||
      states[static_cast<size_t>(mission)] >= 0)
    return Purchase::NotOffered;  // open or completed already
  if (!PayGold(save, table[static_cast<size_t>(mission)].unlockGold)) return Purchase::NoGold;
  states[static_cast<size_t>(mission)] = 0;
  return Purchase::Done;
}
