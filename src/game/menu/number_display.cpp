/*
 * Keeps its own shown copies of funds, diamonds and fuel, which start on the saved record and then
 * step towards it on each update. The record is read and never changed. UpdateNumbers rewrites
 * just the labels whose counter moved in that frame.
 */
#include "game/menu/number_display.h"

#include "game/data/game_data.h"
#include "game/mission/mission_widgets.h"

void NumberDisplay::declare_fields(eng::Fields<NumberDisplay>& f) {
  f.add("textFund", &NumberDisplay::textFund);
  f.add("textDiamond", &NumberDisplay::textDiamond);
  f.add("textFuel", &NumberDisplay::textFuel);
}

void NumberDisplay::awake() {
  GameData::EnsureLoaded();
  funds = GameData::gameSave.funds;
  diamonds = GameData::gameSave.diamonds;
  fuel = GameData::gameSave.fuel;
  // All three are written here because the copies now equal the record: UpdateNumbers would see no
  // movement and leave the labels unset.
  Write(true, true, true);
}

void NumberDisplay::UpdateNumbers() {
  NumberCounters counters{funds, diamonds, fuel};
  const CounterFrame moved = counters.Step(GameData::gameSave.funds, GameData::gameSave.diamonds, GameData::gameSave.fuel);
  funds = counters.funds;
  diamonds = counters.diamonds;
  fuel = counters.fuel;
  Write(moved.fundsMoved, moved.goldMoved, moved.fuelMoved);
}

void NumberDisplay::Write(bool fundsToo, bool goldToo, bool fuelToo) {
  if (fundsToo) widgets::SetText(textFund.get(), widgets::FormatCount(funds));
  if (goldToo) widgets::SetText(textDiamond.get(), widgets::FormatCount(diamonds));
  if (fuelToo)
    widgets::SetText(textFuel.get(), widgets::FormatCount(fuel) + "/" + widgets::FormatCount(GameData::maxFuel));
}
