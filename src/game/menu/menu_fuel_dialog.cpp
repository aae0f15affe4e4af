// The menu's fuel dialog: the fuel and the time to the next unit, a full tank for gold, one unit
// for a rewarded video (asked of the host through the bridge; its answer comes back as
// HandleReward, DialogNoFill or DialogFill).
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/js_interface.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {
constexpr int64_t kRefillGold = 5;  // a full tank
}  // namespace

void MenuControl::ButtonFuel() {
  PlaySound(MenuSound::Click);
  SetText(dialogTitle.get(), Line(MenuLine::FuelTitle));
  SetText(dialogDesc.get(), "");
  Show(dialog.get(), true);
  DialogButton(DialogSet::Fuel);
}

void MenuControl::ButtonRefill() {
  GAMESAVE& s = GameData::gameSave;
  if (s.diamonds < kRefillGold) {
    PlaySound(MenuSound::Refuse);
    SetText(dialogTitle.get(), Line(MenuLine::GoldTitle));
    SetText(dialogDesc.get(), Line(MenuLine::GoldText));
    Show(dialog.get(), true);
    DialogButton(DialogSet::NoGold);
    return;
  }
  PlaySound(MenuSound::Click);
  s.diamonds -= kRefillGold;
  s.totalGoldSpent += kRefillGold;
  s.fuel = GameData::maxFuel;
  GameData::SaveGame();
  SetText(dialogDesc.get(), Line(MenuLine::FuelFull));
  Show(textTime.get(), false);
  Show(buttonDialFuelFull.get(), true);
  Show(buttonDialFuel.get(), false);
  ShowBalances();
}

void MenuControl::ShowRewardedAd() {
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowReward();
}

void MenuControl::HandleReward() {
  GAMESAVE& s = GameData::gameSave;
  if (s.fuel < GameData::maxFuel) {
    s.fuel += 1;
    GameData::SaveGame();
  }
  if (s.fuel == GameData::maxFuel) {
    SetText(dialogDesc.get(), Line(MenuLine::VideoFuelFull));
    Show(textTime.get(), false);
    Show(buttonDialFuelFull.get(), true);
    Show(buttonDialFuel.get(), false);
  } else {
    SetText(dialogDesc.get(), Line(MenuLine::VideoFuelAdded));
  }
  ShowBalances();
}

void MenuControl::DialogNoFill() {
  SetText(dialogDesc.get(), Line(MenuLine::NoVideo));
  PlaySound(MenuSound::Refuse);
}

void MenuControl::DialogFill() { SetText(dialogDesc.get(), ""); }
