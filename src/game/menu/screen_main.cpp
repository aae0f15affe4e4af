// The main screen's buttons that open the menu's own screens, and the campaign list.
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/ad_service.h"
#include "game/platform/game_service.h"
#include "game/platform/platform.h"

using widgets::Show;

void MenuControl::ButtonCampaigns() {
  Show(canvasMain.get(), false);
  Show(canvasCampaign.get(), true);
  menuID = MenuScreen::Campaigns;
  ShowTitle(menuID);
  PlaySound(MenuSound::Click);
  // Computed on the way in because ButtonCampaign later prints campaignPercent without working it
  // out again.
  ComputePercent();
  // Once a mission has been started, these two hints are hidden. ButtonCampaign shows the other
  // two under the opposite test.
  if (GameData::gameSave.missionStarts != 0) {
    Show(uiTutorial[0].get(), false);
    Show(uiTutorial[1].get(), false);
  }
  Tools::WhiteCustomAd();
}

void MenuControl::ButtonAchievement() {
  PlaySound(MenuSound::Click);
  // Without a signed-in player the press does no more than click.
  if (Platform::Games().IsSignedIn()) Platform::Games().ShowAchievementsUI();
}

void MenuControl::ButtonLeaderboard() {
  PlaySound(MenuSound::Click);
  if (Platform::Games().IsSignedIn()) Platform::Games().ShowLeaderboardUI();
}
