/*
 * Picks the plane ids a hangar screen lists, the position the list opens on and the upgrade screen
 * it leads to. HangarStart returns a position in the list it is given, not a plane id, so it needs
 * the same list the screen then steps through.
 */
#include "game/menu/hangar_list.h"

#include "game/data/economy_timers.h"
#include "game/menu/menu_screens.h"

namespace {
// Display order, not ascending, so a position is not an id: position 3 holds plane 13.
const std::vector<int> kAllPlanes{0, 2, 4, 13, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11};
const std::vector<int> kSurvivalPlanes{0, 2, 4, 13, 6, 8, 1, 3, 5, 7, 9};
}  // namespace

std::vector<int> HangarPlanes(int menuID, std::span<const int> missionPlanes) {
  switch (menuID) {
    case MenuScreen::MissionHangar: return {missionPlanes.begin(), missionPlanes.end()};
    case MenuScreen::SurvivalHangar: return kSurvivalPlanes;
    default: return kAllPlanes;
  }
}

int HangarStart(int menuID, int gameMode, std::span<const int> planes, int planeID, const GAMESAVE& save) {
  const int n = static_cast<int>(planes.size());
  if (menuID == MenuScreen::MissionHangar) {
    if (gameMode == MenuMode::Training) return 0;
    // Searching from the end makes the last owned plane win: of {0, 2, 4} with 0 and 2 owned, the
    // result is 1. An id outside the save's planes is passed over.
    for (int k = n - 1; k >= 0; --k) {
      const int id = planes[static_cast<size_t>(k)];
      if (id >= 0 && id < static_cast<int>(save.planeSave.size()) &&
          save.planeSave[static_cast<size_t>(id)].state == PlaneState::Owned)
        return k;
    }
    return 0;
  }
  if (menuID == MenuScreen::Hangar)
    for (int k = 0; k < n; ++k)
      if (planes[static_cast<size_t>(k)] == planeID) return k;
  return 0;
}

int UpgradeScreenOf(int hangarScreen) {
  switch (hangarScreen) {
    case MenuScreen::Hangar: return MenuScreen::HangarUpgrades;
    case MenuScreen::MissionHangar: return MenuScreen::MissionUpgrades;
    case MenuScreen::SurvivalHangar: return MenuScreen::SurvivalUpgrades;
    case MenuScreen::FreeFlightHangar: return MenuScreen::FreeFlightUpgrades;
    default: return -1;
  }
}
