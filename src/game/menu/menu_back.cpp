// The back action and what each screen shows when it is returned to.
#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_keys.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/ad_service.h"
#include "game/platform/desktop_settings.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace S = MenuScreen;

// The record's Back decides what the press means and this carries it out. The dialog's visibility
// is read first, because HideAllMenu further down hides the dialog too.
void MenuControl::ButtonBack() {
  Tools::WhiteCustomAd();
  PlaySound(MenuSound::Click);
  const BackStep step = Back(widgets::Shown(dialog.get()));
  // An open dialog uses up the press: it closes and the screen beneath stays as it was.
  if (step.closeDialog) {
    Show(dialog.get(), false);
    if (step.showBanner) ShowBanner();
    return;
  }
  HideAllMenu();
  // A refused store is only logged; the player still leaves the screen.
  if (step.storeSettings && !StoreAllSettings())
    eng::log_error("the settings could not all be stored; they apply until the game ends");
  if (step.hideBanner) HideBanner();
  // This has to follow HideAllMenu, which would otherwise hide the quit dialog again.
  if (step.quitDialog) {
    SetText(dialogTitle.get(), Line(MenuLine::QuitTitle));
    SetText(dialogDesc.get(), Line(MenuLine::QuitText));
    DialogButton(DialogSet::Quit);
    Show(dialog.get(), true);
  }
  ShowScreen(step.show);
}

// Several ids share a panel: the hangars and their upgrade views all depend on canvasHanger, and
// both scene choices on canvasScene. An unknown id has no screen.
bool MenuControl::HasScreen(int id) const {
  switch (id) {
    case S::Main: return canvasMain.get() != nullptr;
    case S::Campaigns: return canvasCampaign.get() != nullptr;
    case S::SurvivalScenes:
    case S::FreeFlightScenes: return canvasScene.get() != nullptr;
    case S::Hangar:
    case S::MissionHangar:
    case S::SurvivalHangar:
    case S::FreeFlightHangar:
    case S::MissionUpgrades:
    case S::SurvivalUpgrades:
    case S::FreeFlightUpgrades:
    case S::HangarUpgrades: return canvasHanger.get() != nullptr;
    case S::Settings: return canvasSetting.get() != nullptr;
    case S::Credits: return canvasCredit.get() != nullptr;
    case S::Statistics: return canvasStats.get() != nullptr;
    case S::Missions: return canvasMission.get() != nullptr;
    case S::Store: return canvasStore.get() != nullptr;
    default: return false;
  }
}

void MenuControl::ShowTitle(int id) {
  // A negative line means the screen has no title, and the header's text is emptied.
  const int line = ScreenTitleLine(id, gameMode);
  SetText(textTitle.get(), line < 0 ? std::string() : Line(line));
}

void MenuControl::ShowScreen(int id) {
  // A screen this menu does not have opens the one the back action would lead to from it.
  for (int hops = 0; id != S::Main && !HasScreen(id) && hops < 4; ++hops) {
    // A separate record is asked, so looking for the parent leaves this menu's own state alone. It
    // knows only the screen id; everything else, the game mode included, has a new record's
    // defaults. The limit of four hops ends the search even if the parents lead in a circle.
    MenuRecord probe;
    probe.menuID = id;
    const int parent = probe.Back(false).show;
    eng::log_info("the menu has no screen {}; screen {} opens instead", id, parent);
    id = parent;
  }
  // The id after the fallback is stored, so the next back action starts from the screen that
  // really opened.
  menuID = id;
  ShowTitle(id);
  switch (id) {
    case S::Main:
      Show(canvasMain.get(), true);
      OrbitHome();
      break;
    case S::Campaigns: Show(canvasCampaign.get(), true); break;
    case S::SurvivalScenes:
    case S::FreeFlightScenes:
      // Back from the hangar, whose dots replaced the scenes'.
      Show(canvasScene.get(), true);
      MakeSceneDots();
      UpdateMap();
      break;
    case S::Settings: Show(canvasSetting.get(), true); break;
    case S::Credits: Show(canvasCredit.get(), true); break;
    case S::Statistics:
      Show(canvasStats.get(), true);
      ShowBanner();
      break;
    case S::Missions:
      Show(canvasMission.get(), true);
      // The lists share one set of dots, so the hangar's have to be replaced on the way back.
      MakeMissionDots();
      UpdateMission();
      break;
    case S::Store: Show(canvasStore.get(), true); break;
    case S::Hangar:
    case S::MissionHangar:
    case S::SurvivalHangar:
    case S::FreeFlightHangar:
      // Back from the upgrade view: the plane and its panels again.
      Show(canvasHanger.get(), true);
      Show(menuUpgrade.get(), false);
      Show(menuPlane.get(), true);
      ShowPlanePanels();
      break;
    default:
      // The test also keeps an id that is no screen at all from opening the hangar's panel.
      if (HasScreen(id)) Show(canvasHanger.get(), true);  // the upgrade views
      break;
  }
}

bool MenuControl::StoreAllSettings() {
  // Each call stands to the left of its &&, so a refusal does not stop the later settings from
  // being stored. With `stored` first, one failure would skip the rest.
  bool stored = StoreSettings(eng::key_value_store(), *this);
  stored = ChooseMouseFlight(mouseFlight == 1) && stored;
  return ChooseTouchLayout(touchLayout == 1) && stored;
}
