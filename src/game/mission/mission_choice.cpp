/*
 * Maps the launch values to one entry of the scene's mission lists. ChooseMission picks the group
 * and the index from the game mode, and Pick checks both before it reads the name. A failed check
 * comes back as a message in the result, with loads left false.
 */
#include "game/mission/mission_choice.h"

#include <fmt/format.h>

#include "game/data/game_data.h"

namespace {

MissionChoice Pick(const std::vector<MAPSTRINGS>& mapStrings, int list, int index, const char* what) {
  MissionChoice c;
  // Group numbers count from 0, so list 5 needs 6 groups.
  if (list >= static_cast<int>(mapStrings.size())) {
    c.error = fmt::format("the scene lists no {} (mapStrings has {} groups, {} is needed)", what,
                          mapStrings.size(), list + 1);
    return c;
  }
  const std::vector<std::string>& names = mapStrings[static_cast<size_t>(list)].names;
  if (index < 0 || index >= static_cast<int>(names.size())) {
    c.error = fmt::format("{} {} does not exist (mapStrings[{}] lists {})", what, index, list, names.size());
    return c;
  }
  if (names[static_cast<size_t>(index)].empty()) {
    c.error = fmt::format("{} {} has no resource name (mapStrings[{}])", what, index, list);
    return c;
  }
  c.loads = true;
  c.name = names[static_cast<size_t>(index)];
  return c;
}

}  // namespace

MissionChoice ChooseMission(const std::vector<MAPSTRINGS>& mapStrings, int gameMode,
                            const std::array<int, 3>& missionID, int mapID, int controlMode) {
  if (gameMode == kFreeFlightMode) return Pick(mapStrings, 3, mapID, "free-flight map");
  if (gameMode == kSurvivalMode) return Pick(mapStrings, 4, mapID, "survival map");
  // Neither a name nor an error: the caller gets loads false with an empty error.
  if (!IsCampaignMode(gameMode)) return {};
  // Must come before the read of missionID, which gameMode indexes.
  if (gameMode >= kCampaignCount) {
    MissionChoice c;
    c.error = fmt::format("game mode {} names campaign {}, which does not exist (campaigns 0 to {})", gameMode,
                          gameMode, kCampaignCount - 1);
    return c;
  }
  const int mission = missionID[static_cast<size_t>(gameMode)];
  // The mission index is reused inside group 5, so mission 1 takes that group's second name.
  if (gameMode == 0 && controlMode == 1 && (mission == 0 || mission == 1))
    return Pick(mapStrings, 5, mission, "stick-control training mission");
  return Pick(mapStrings, gameMode, mission, fmt::format("mission of campaign {}", gameMode).c_str());
}
