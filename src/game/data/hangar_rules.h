#pragma once
// The hangar's rules, and the mission list's gold unlock, on the save record: planes are
// bought with funds and delivered after their waiting time, or finished at once with gold; each
// of the four figures rises in five stages, a stage bought with funds taking time and one bought
// with gold coming at once, and a stage under way can be finished with gold. Every purchase
// compares the price with the balance first and changes nothing when it falls short.
#include <cstdint>

#include "game/data/game_save.h"
#include "game/data/game_tables.h"

enum class Purchase {
  Done,
  NoFunds,     // the funds fall short: nothing changed
  NoGold,      // the gold falls short: nothing changed
  NotOffered,  // the plane or figure is not in a state to be sold this (nothing changed)
};

// What a figure's row of the upgrade view offers.
enum class UpgradeOffer {
  None,     // stage 5: nothing more to buy
  Funds,    // the next stage for funds, taking its time
  Gold,     // the next stage for gold, at once
  Finish,   // a stage under way, to finish for gold
  Unknown,  // the record holds a state the view does not know: leave the buttons as they are
};

// Planes 10, 11 and 12 keep their figures.
bool CanUpgrade(int planeID);

// The plane's performance value: 25 x the sum of its figures with the stages it has.
float PlanePerformance(const GAMESAVE& save, int planeID);

// Buys plane planeID for its funds price; its delivery ends at now + its delivery time.
Purchase BuyPlane(GAMESAVE& save, int planeID, int64_t now);
// Finishes the plane's delivery at once for the gold its remaining time costs.
Purchase FinishDelivery(GAMESAVE& save, int planeID, int64_t now);

UpgradeOffer OfferFor(const GAMESAVE& save, int planeID, int figure);
// The next stage of a figure for funds (running until now + its time); the gold stages refuse.
Purchase BuyUpgrade(GAMESAVE& save, int planeID, int figure, int64_t now);
// The next stage of a figure for gold, at once; a stage that costs funds refuses.
Purchase BuyUpgradeGold(GAMESAVE& save, int planeID, int figure);
// Finishes a figure's stage under way for the gold its remaining time costs.
Purchase FinishUpgrade(GAMESAVE& save, int planeID, int figure, int64_t now);

// Opens a locked mission for its gold price (the mission table's unlockGold).
Purchase UnlockMission(GAMESAVE& save, int campaign, int mission);

// The stages of a plane's four figures together (0..20).
int TotalStages(const GAMESAVE& save, int planeID);
