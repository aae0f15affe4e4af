// The economy's timer pass as the menu shows it (about twice a second, and whenever a plane is
// shown or bought): the fuel dialog's clock, deliveries and upgrades completed, the remaining
// times and finish prices of the plane on display; and the header's counters, which count
// towards the record's values.
#include "engine/storage/clock.h"
#include "game/data/economy_clock.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/menu/number_counters.h"
#include "game/mission/mission_widgets.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {
bool IsHangarScreen(int menuID) {
  return menuID == MenuScreen::Hangar || menuID == MenuScreen::MissionHangar || menuID == MenuScreen::SurvivalHangar ||
         menuID == MenuScreen::FreeFlightHangar;
}
}  // namespace

void MenuControl::UpdateTime() {
  const GAMESAVE& save = GameData::gameSave;
  // What a completion redraws (ButtonSpecs) runs the pass again, on what is left to do.
  const TimerPass pass = RunTimerPass(planeID);
  // The time to the next unit as the clock stands after the step.
  SetText(textTime.get(), FuelTimerLabel(save.fuelTime - eng::utc_clock().now_ticks()));
  // Only the fuel dialog turns to its full state: another question on show keeps its text.
  if (pass.fuelFull && rewardState == 0 && widgets::Shown(buttonDialFuel.get())) {
    SetText(dialogDesc.get(), Line(MenuLine::FuelFull));
    Show(textTime.get(), false);
    Show(buttonDialFuelFull.get(), true);
    Show(buttonDialFuel.get(), false);
  }
  for (int plane : pass.delivered) {
    if (IsHangarScreen(menuID)) UpdateHanger();
    if (plane == planeID) {
      SetText(textFinishTime.get(), "");
      ShowOwnedPanels();
      ButtonSpecs();
    }
  }
  for (const auto& done : pass.upgraded)
    if (done[0] == planeID) ButtonSpecs();
  if (pass.delivery.running) {
    SetText(textFinishTime.get(), Line(MenuLine::DeliveryBefore) + TimeLeftLabel(pass.delivery.ticksLeft));
    finishBD = pass.delivery.finishPrice;
    SetText(textBFPrice.get(), widgets::FormatCount(finishBD));
  }
  for (size_t j = 0; j < pass.upgrades.size(); ++j) {
    const WaitShown& wait = pass.upgrades[j];
    if (!wait.running) continue;
    SetText(textUTime[j].get(), Line(MenuLine::UpgradingBefore) + TimeLeftLabel(wait.ticksLeft));
    finishUD = wait.finishPrice;
    finishUDs[j] = wait.finishPrice;
    SetText(textUFPrice[j].get(), widgets::FormatCount(wait.finishPrice));
  }
}

void MenuControl::UpdateNumbers() {
  const GAMESAVE& save = GameData::gameSave;
  NumberCounters counters{funds, diamonds, fuel};
  const CounterFrame moved = counters.Step(save.funds, save.diamonds, save.fuel);
  funds = counters.funds;
  diamonds = counters.diamonds;
  fuel = counters.fuel;
  if (moved.fundsMoved) SetText(textFund.get(), widgets::FormatCount(funds));
  if (moved.goldMoved) SetText(textDiamond.get(), widgets::FormatCount(diamonds));
  if (moved.fuelMoved) WriteCounters();
  // The counting sound runs while funds or gold move; a unit of fuel counted up rings once.
  const bool counting = moved.fundsMoved || moved.goldMoved;
  if (eng::AudioSource* sound = menu_sound2.get()) {
    if (counting && !countingSound_) sound->play();
    else if (!counting && countingSound_) sound->stop();
  }
  countingSound_ = counting;
  if (moved.fuelUp && !fuelCounting_) PlaySound(MenuSound::Gain);
  fuelCounting_ = moved.fuelMoved;
}
