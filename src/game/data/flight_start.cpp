/*
 * Turns a menu choice into a launch. StartFlight works out the cost with FuelCost, passes the
 * choice through its checks in order, and the first that fails returns its refusal. Only past the
 * last check is the record charged and PlayerFigures asked for the plane's values, so a refused
 * choice leaves the save untouched.
 */
#include "game/data/flight_start.h"

#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/data/game_modes.h"
#include "game/data/hangar_rules.h"

namespace {
constexpr int kMapModeFuel = 3;  // survival, and any mode without a table row
}  // namespace

int FuelCost(int gameMode, const std::array<int, 3>& missionID) {
  if (gameMode == kFreeFlightMode) return 0;
  if (!IsCampaignMode(gameMode)) return kMapModeFuel;
  // Rejects a campaign mode without a table before it is used as an index.
  if (gameMode >= kCampaignCount) return -1;
  const auto& missions = GameData::campaignData[static_cast<size_t>(gameMode)].missionData;
  const int mission = missionID[static_cast<size_t>(gameMode)];
  if (mission < 0 || mission >= static_cast<int>(missions.size())) return -1;
  return missions[static_cast<size_t>(mission)].fuel;
}

std::array<float, 4> PlayerFigures(const GAMESAVE& save, int planeID) {
  std::array<float, 4> figures{};
  const bool saved = planeID >= 0 && planeID < static_cast<int>(save.planeSave.size());
  for (int i = 0; i < 4; ++i) {
    // Stage 0, the base figure, stands when the save has no entry for this plane or figure.
    // planeID itself must be a row of planeData, because Figure indexes the table with it
    // directly.
    int stage = 0;
    if (saved) {
      const std::vector<int>& stages = save.planeSave[static_cast<size_t>(planeID)].upgradeStage;
      if (i < static_cast<int>(stages.size())) stage = stages[static_cast<size_t>(i)];
    }
    figures[static_cast<size_t>(i)] = GameData::Figure(planeID, i, stage);
  }
  return figures;
}

FlightStart StartFlight(GAMESAVE& save, const MissionFile& choice) {
  FlightStart s;
  s.launch = choice;
  const int mode = choice.gameMode;
  const bool planeExists = choice.planeID >= 0 && choice.planeID < static_cast<int>(GameData::planeData.size());
  const bool modeExists = (mode >= 0 && mode < kCampaignCount) || mode == kSurvivalMode || mode == kFreeFlightMode;
  s.fuelCost = FuelCost(mode, choice.missionID);
  // A negative cost means the mission is not in the tables; stopping here is what lets the code
  // below index planeData and missionData without checking again.
  if (!planeExists || !modeExists || s.fuelCost < 0) {
    s.refusal = StartRefusal::NoSuchFlight;
    return s;
  }
  s.campaign = IsCampaignMode(mode);
  const std::vector<PLANESAVE>& planes = save.planeSave;
  if (mode != 0 && (choice.planeID >= static_cast<int>(planes.size()) ||
                    planes[static_cast<size_t>(choice.planeID)].state != PlaneState::Owned)) {
    s.refusal = StartRefusal::NotOwned;
    return s;
  }
  if (s.campaign) {
    const MISSIONDATA& mission = GameData::campaignData[static_cast<size_t>(mode)]
                                     .missionData[static_cast<size_t>(choice.missionID[static_cast<size_t>(mode)])];
    s.secWeapon = mission.sec_weapon;
    // Training lends any plane of the list as it comes; the campaigns ask for the value.
    if (mode != 0 && mission.PV > PlanePerformance(save, choice.planeID) + kPerformanceTolerance) {
      // For a mission value of 16, a plane at 15.9995 passes because 16 is not above 16.0005,
      // while one at 15.9 is refused.
      s.refusal = StartRefusal::LowPerformance;
      return s;
    }
  }
  // Fuel equal to the cost is enough and leaves the tank at 0.
  if (save.fuel < s.fuelCost) {
    s.refusal = StartRefusal::NoFuel;
    return s;
  }
  save.fuel -= s.fuelCost;
  if (s.campaign) save.missionStarts += 1;
  s.launch.playerSpec = PlayerFigures(save, choice.planeID);
  return s;
}
