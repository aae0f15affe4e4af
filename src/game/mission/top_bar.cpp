/*
 * Copies three amounts of a save into text labels, each frame from the shared GameData state or on
 * demand from a save passed in.
 */
#include "game/mission/top_bar.h"

#include "game/data/game_data.h"
#include "game/mission/mission_widgets.h"

void TopBar::declare_fields(eng::Fields<TopBar>& f) {
  f.add("funds", &TopBar::funds);
  f.add("gold", &TopBar::gold);
  f.add("fuel", &TopBar::fuel);
}

// A label that is not set is skipped, and the others are still written.
void TopBar::Show(const GAMESAVE& save, int maxFuel) {
  if (eng::Text* t = funds.get()) t->text = widgets::FormatCount(save.funds);
  if (eng::Text* t = gold.get()) t->text = widgets::FormatCount(save.diamonds);
  if (eng::Text* t = fuel.get()) t->text = widgets::FormatCount(save.fuel) + "/" + widgets::FormatCount(maxFuel);
}

void TopBar::update() { Show(GameData::gameSave, GameData::maxFuel); }
