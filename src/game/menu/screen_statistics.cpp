// The statistics screen: the record's lifetime figures, written once when it opens, beside
// the captions of the scene; the only screen with a banner advertisement.
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/menu/statistics_text.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/ad_service.h"

using widgets::Show;

void MenuControl::ButtonStats() {
  Tools::WhiteCustomAd();
  Show(canvasMain.get(), false);
  Show(canvasStats.get(), true);
  menuID = MenuScreen::Statistics;
  ShowTitle(menuID);
  PlaySound(MenuSound::Click);
  ShowBanner();
  ShowStatistics();
}

void MenuControl::ShowStatistics() { widgets::SetText(textStats.get(), StatisticsText(GameData::gameSave)); }
