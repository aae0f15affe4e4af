#pragma once
// Which mission resource a flight loads, from the launch values: free flight and survival by
// map, campaigns by mission (with the stick-control variants of the first two training
// missions), other modes none. A choice that names an index the lists do not have is an
// error with a message naming the index, never an out-of-range read.
#include <array>
#include <string>
#include <vector>

#include "game/data/flight_start.h"
#include "game/data/game_modes.h"
#include "game/mission/map_strings.h"

struct MissionChoice {
  bool loads = false;   // false: the scene must already hold its Mission
  std::string name;     // resource under "Missions/"
  std::string error;    // set when the launch values name something that does not exist
};

MissionChoice ChooseMission(const std::vector<MAPSTRINGS>& mapStrings, int gameMode,
                            const std::array<int, 3>& missionID, int mapID, int controlMode);
