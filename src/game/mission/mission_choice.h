#pragma once
// Which mission resource a flight loads, from the launch values: free flight and survival by
// map, campaigns by mission (with the stick-control variants of the first two training
// missions), other modes none. A choice that names an index the lists do not have is an
// error with a message naming the index, never an out-of-range read.
#include <array>
#include <string>
#include <vector>

#include "game/mission/map_strings.h"

inline constexpr int kFreeFlightMode = 20;
inline constexpr int kSurvivalMode = 10;
inline constexpr int kCampaignCount = 3;  // the game tables hold campaigns 0, 1 and 2

struct MissionChoice {
  bool loads = false;   // false: the scene must already hold its Mission
  std::string name;     // resource under "Missions/"
  std::string error;    // set when the launch values name something that does not exist
};

MissionChoice ChooseMission(const std::vector<MAPSTRINGS>& mapStrings, int gameMode,
                            const std::array<int, 3>& missionID, int mapID, int controlMode);

// Fuel a retry costs: the mission table's fuel in a campaign, nothing in free flight, else 3.
// -1 when a campaign mission does not exist in the tables.
int FuelCost(int gameMode, const std::array<int, 3>& missionID);

// A campaign mode (0 to 9)? Only 0 to 2 have missions.
inline bool IsCampaignMode(int gameMode) { return gameMode >= 0 && gameMode <= 9; }
