#pragma once
// The start of a flight from the menu (the hangar's start button): what it costs, whether the
// plane may fly the mission, and what the record counts. The flight's launch is a MissionFile,
// the same eleven values "Mission.dat" keeps.
#include <array>
#include <cstdint>

#include "game/data/game_save.h"
#include "game/data/mission_file.h"

// Fuel a flight costs: the mission table's fuel in a campaign, nothing in free flight, else 3.
// -1 when a campaign mission does not exist in the tables.
int FuelCost(int gameMode, const std::array<int, 3>& missionID);

// The four figures a flight receives: the table's values with the plane's upgrade stages, in
// every mode (the training hangar shows the base figures, but the flight gets the stages).
std::array<float, 4> PlayerFigures(const GAMESAVE& save, int planeID);

// Campaigns 1 and 2 refuse a plane whose performance value falls more than this short.
inline constexpr float kPerformanceTolerance = 0.001f;

enum class StartRefusal {
  None,
  LowPerformance,  // the plane's value is below the mission's
  NoFuel,          // the record holds less fuel than the flight costs
  NotOwned,        // outside training only a plane in the hangar flies
  NoSuchFlight,    // the choice names a mode, mission or plane the tables do not have
};

struct FlightStart {
  StartRefusal refusal = StartRefusal::None;
  int fuelCost = 0;
  MissionFile launch;       // with the figures filled in
  bool campaign = false;    // a campaign mission: "SecWeapon" is stored, the start is counted
  int secWeapon = 0;        // the mission's secondary weapon (campaigns)
};

// Checks the choice (launch without its figures) and, unless refused, pays the fuel, counts a
// campaign start and fills in the figures. A refusal changes nothing.
FlightStart StartFlight(GAMESAVE& save, const MissionFile& choice);
