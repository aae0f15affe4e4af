// The fuel dialog of the end and pause panels: the fuel clock kept current once a second, the
// refusal of a retry without fuel, a refill for gold, a unit for a rewarded video.
#include <fmt/format.h>

#include "engine/storage/clock.h"
#include "game/data/game_data.h"
#include "game/data/economy_clock.h"
#include "game/mission/game_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/js_interface.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {

constexpr int64_t kRefillGold = 5;

std::string FuelLabel(int fuel) {
  return "<color=brown><size=80>" + widgets::FormatCount(fuel) + "</size></color>/" +
         widgets::FormatCount(GameData::maxFuel);
}

}  // namespace

// Brings the clock up to date in memory only; unlike UpdateTime it neither saves nor touches the
// dialog.
void GameControl::UpdateFuel() {
  GAMESAVE& s = GameData::gameSave;
  FuelStep(s.fuel, s.fuelTime, eng::utc_clock().now_ticks(), GameData::fuelTicks, GameData::maxFuel);
}

void GameControl::UpdateTime() {
  GAMESAVE& s = GameData::gameSave;
  // One reading of the clock serves both the step and the label, so the two cannot disagree.
  const int64_t now = eng::utc_clock().now_ticks();
  // A full tank also makes the step return true once its period has passed, so the record is then
  // saved although the fuel count stays the same.
  if (FuelStep(s.fuel, s.fuelTime, now, GameData::fuelTicks, GameData::maxFuel)) {
    SaveRecord();
    if (s.fuel == GameData::maxFuel) {
      SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::FuelFull));
      Show(textTime.get(), false);
      Show(buttonDialFuelFull.get(), true);
      Show(buttonDialFuel.get(), false);
    }
  }
  // The time to the next unit, from the clock as it stands after the step (a unit that just
  // came due shows the new period, not a negative span).
  SetText(textTime.get(), TimeLeftLabel(s.fuelTime - now));
  SetText(textFuelDial.get(), FuelLabel(s.fuel));
  ShowSaveNotice();  // a save made elsewhere may have stored the record meanwhile
}

// Hides all three buttons first, so that nothing is left over from an earlier dialog. Then 6 shows
// only OK, and 4 shows either the full-tank button or the refill buttons with the timer; another
// value leaves them all hidden. Opening the dialog itself is left to the caller.
void GameControl::DialogButton(int dial) {
  Show(buttonDialFuel.get(), false);
  Show(buttonDialFuelFull.get(), false);
  Show(buttonDialOK.get(), false);
  if (dial == 6) {
    Show(buttonDialOK.get(), true);
  } else if (dial == 4) {
    HideBanner();
    if (GameData::gameSave.fuel == GameData::maxFuel) {
      SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::FuelFull));
      Show(textTime.get(), false);
      Show(buttonDialFuelFull.get(), true);
    } else {
      Show(textTime.get(), true);
      Show(buttonDialFuel.get(), true);
    }
  }
}

void GameControl::ButtonRefill() {
  GAMESAVE& s = GameData::gameSave;
  // Checked before anything is charged: with 4 gold the dialog turns into a refusal with just an
  // OK button, while with 5 the refill goes through and leaves 0.
  if (s.diamonds < kRefillGold) {
    SetText(dialogTitle.get(), gameText.Dynamic(MissionLine::GoldTitle));
    SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::GoldText));
    Show(dialog.get(), true);
    DialogButton(6);
    return;
  }
  // Price, spending total and fuel change together before the single save, so the payment and the
  // refill are stored as one change.
  s.diamonds -= kRefillGold;
  s.totalGoldSpent += kRefillGold;
  s.fuel = GameData::maxFuel;
  SaveRecord();
  SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::FuelFull));
  Show(textTime.get(), false);
  Show(buttonDialFuelFull.get(), true);
  Show(buttonDialFuel.get(), false);
}

// Only asks for the video. Fuel is granted in HandleReward, when the host answers.
void GameControl::ShowRewardedAd() {
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowReward();
}

void GameControl::HandleReward() {
  GAMESAVE& s = GameData::gameSave;
  // The tank may have filled from the clock while the video ran; then nothing is added or saved,
  // and the full-tank view is shown.
  if (s.fuel < GameData::maxFuel) {
    s.fuel += 1;
    SaveRecord();
  }
  if (s.fuel == GameData::maxFuel) {
    SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::FuelFull));
    Show(textTime.get(), false);
    Show(buttonDialFuelFull.get(), true);
    Show(buttonDialFuel.get(), false);
  } else {
    SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::FuelCostBefore) + widgets::FormatCount(fuelcost) +
                                  gameText.Dynamic(MissionLine::FuelCostAfter) + gameText.Dynamic(MissionLine::FuelAdded));
  }
}

void GameControl::DialogNoFill() {
  SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::NoVideo));
  if (eng::AudioSource* chime = sndDialog.get()) chime->play();
}

// Puts back the plain cost text, for instance over the line that DialogNoFill left.
void GameControl::DialogFill() {
  SetText(dialogDesc.get(), gameText.Dynamic(MissionLine::FuelCostBefore) + widgets::FormatCount(fuelcost) +
                                gameText.Dynamic(MissionLine::FuelCostAfter));
}

void GameControl::ButtonCancel() {
  Show(dialog.get(), false);
  // Only a paused flight goes on to hide the top panel and ask for the banner, which
  // DialogButton(4) took down; elsewhere just the dialog closes.
  if (gameState != GameState::Paused) return;
  Show(panelTop.get(), false);
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowBanner();
}
