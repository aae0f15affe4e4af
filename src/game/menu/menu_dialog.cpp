// The shared dialog: one box, a title, a text and the button set of the question asked; the
// quit question's confirm button and the closing button.
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/platform.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

// Hides every set before showing at most one, so a set left from an earlier question cannot stay
// beside the new one. A value without a case leaves the box with no buttons.
void MenuControl::DialogButton(int dial) {
  eng::GameObject* sets[] = {buttonDialBuy.get(),      buttonDialDiam.get(), buttonDialFund.get(),   buttonDialFuel.get(),
                             buttonDialFuelFull.get(), buttonDialQuit.get(), buttonDialOK.get(),     buttonDialRate.get(),
                             buttonDialUnlock.get(),   buttonDialReward.get()};
  for (eng::GameObject* set : sets) Show(set, false);
  switch (dial) {
    case DialogSet::Buy: Show(buttonDialBuy.get(), true); break;
    case DialogSet::NoGold: Show(buttonDialDiam.get(), true); break;
    case DialogSet::NoFunds: Show(buttonDialFund.get(), true); break;
    case DialogSet::Fuel:
      // ButtonCancel shows the banner again under the same menuID test, so the two conditions must
      // stay alike.
      if (menuID == MenuScreen::Statistics) HideBanner();
      // A full tank replaces whatever text the caller put in the dialog; otherwise that text
      // stays. Callers therefore set their text before calling this, as ButtonFuel does.
      if (GameData::gameSave.fuel == GameData::maxFuel) {
        SetText(dialogDesc.get(), Line(MenuLine::FuelFull));
        Show(textTime.get(), false);
        Show(buttonDialFuelFull.get(), true);
      } else {
        Show(textTime.get(), true);
        Show(buttonDialFuel.get(), true);
      }
      break;
    case DialogSet::Quit: Show(buttonDialQuit.get(), true); break;
    case DialogSet::OK: Show(buttonDialOK.get(), true); break;
    case DialogSet::Rate: Show(buttonDialRate.get(), true); break;
    case DialogSet::Unlock: Show(buttonDialUnlock.get(), true); break;
    case DialogSet::Reward: Show(buttonDialReward.get(), true); break;
    default: break;
  }
}

void MenuControl::ButtonYes() {
  PlaySound(MenuSound::Click);
  // The save comes before the quit request, so the state is handed over before shutdown can begin.
  GameData::SaveGame();
  Platform::RequestQuit();
}

void MenuControl::ButtonCancel() {
  PlaySound(MenuSound::Click);
  Show(dialog.get(), false);
  // On the mission list, closing the dialog in reward states from 4 up puts the counter at 31,
  // whatever it had reached; lower states keep their count.
  if (menuID == MenuScreen::Statistics) ShowBanner();
  else if (menuID == MenuScreen::Missions && rewardState > 3) rewardCount = 31;
}
