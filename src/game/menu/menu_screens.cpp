/*
 * Picks the header's text line from the screen number alone, except for the mission list, whose
 * title also depends on gameMode; the hangar screens share one title, and so do the upgrade
 * screens.
 */
#include "game/menu/menu_screens.h"

#include "game/text/text_lines.h"

int ScreenTitleLine(int menuID, int gameMode) {
  namespace S = MenuScreen;
  switch (menuID) {
    case S::Campaigns: return MenuLine::TitleCampaigns;
    case S::SurvivalScenes: return MenuLine::TitleSurvival;
    case S::FreeFlightScenes: return MenuLine::TitleFreeFlight;
    case S::Hangar:
    case S::MissionHangar:
    case S::SurvivalHangar:
    case S::FreeFlightHangar: return MenuLine::TitleHangar;
    case S::Settings: return MenuLine::TitleSettings;
    case S::Credits: return MenuLine::TitleCredits;
    case S::Statistics: return MenuLine::TitleStatistics;
    case S::Missions:
      // Modes other than 1 and 2 fall to TitleCampaign0, survival's 10 included.
      return gameMode == 2 ? MenuLine::TitleCampaign2 : gameMode == 1 ? MenuLine::TitleCampaign1 : MenuLine::TitleCampaign0;
    case S::MissionUpgrades:
    case S::SurvivalUpgrades:
    case S::FreeFlightUpgrades:
    case S::HangarUpgrades: return MenuLine::TitleUpgrades;
    case S::Store: return MenuLine::TitleStore;
    default: return -1;
  }
}
