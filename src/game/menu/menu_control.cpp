/*
 * Holds what the menu's screens have in common: sounds, text lookup, hiding the panels, the
 * header's counters, the banner and the pointer, together with the table that ties content names
 * to members. A screen change hides every panel through HideAllMenu and then shows its own. Text
 * the language lacks appears as a bracketed placeholder, so a gap can be seen on screen and does
 * not stop the menu.
 */
#include "game/menu/menu_control.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/data/game_data.h"
#include "game/flight/airplane.h"
#include "game/text/static_line.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/js_interface.h"
#include "game/text/text_resource.h"

using widgets::SetText;
using widgets::Show;

namespace {
std::string Placeholder(const char* file, int line) { return fmt::format("[{} line {}]", file, line); }
}  // namespace

// An index outside the list, an empty slot or a missing source makes the call silent. All these
// sounds go through one source, whose clip is swapped before each play.
void MenuControl::PlaySound(int c) {
  eng::AudioSource* source = menu_sound.get();
  if (!source || c < 0 || c >= static_cast<int>(sound_clips.size()) || !sound_clips[static_cast<size_t>(c)]) return;
  source->set_clip(sound_clips[static_cast<size_t>(c)]);
  source->play();
}

std::string MenuControl::Line(int n) const {
  if (n >= 0 && n < static_cast<int>(menuText.tarrDynamic.size())) return menuText.tarrDynamic[static_cast<size_t>(n)];
  // Called for its log entry alone; the result is dropped and the placeholder is returned instead.
  menuText.Dynamic(n);  // logs the missing line, once
  return Placeholder("menu text", n);
}

void MenuControl::FillStaticLines() {
  const std::vector<std::string>& lines = menuText.tarrStatic;
  // The first missing line met, kept so that one warning stands for all of them. It follows the
  // order in which the labels are found, so it need not be the lowest.
  int missing = -1;
  for (StaticLine* s : scene().find_objects_of_type<StaticLine>(true)) {
    eng::Text* label = s->get_component<eng::Text>();
    if (!label) continue;
    std::string text;
    for (int k = s->line; k < s->line + s->lines; ++k) {
      // The break goes before every line but the first, so the text does not end in an empty line.
      if (k > s->line) text += "\n";
      if (k < static_cast<int>(lines.size())) {
        text += ExpandLineBreaks(lines[static_cast<size_t>(k)]);
      } else {
        text += Placeholder("menu label", k);
        if (missing < 0) missing = k;
      }
    }
    label->text = text;
  }
  if (missing >= 0)
    eng::log_warn("the menu's labels need static line {} and the language has {}; placeholders show", missing, lines.size());
}

// The dialog is in the list, so a caller that wants it open must show it afterwards, as ButtonBack
// does. The panel of a new screen has to be added here, or it stays up under the next screen.
// menuID is not changed.
void MenuControl::HideAllMenu() {
  for (eng::GameObject* panel : {canvasMain.get(), canvasScene.get(), canvasHanger.get(), canvasStore.get(),
                                 canvasCampaign.get(), canvasMission.get(), canvasSetting.get(), canvasCredit.get(),
                                 canvasStats.get(), dialog.get()})
    Show(panel, false);
}

// Writes the controller's own figures, which are those on display and can differ from the record's
// balances until the counters catch up. Fuel is shown against its maximum: 3 of 5 reads "3/5".
void MenuControl::WriteCounters() {
  SetText(textFund.get(), widgets::FormatCount(funds));
  SetText(textDiamond.get(), widgets::FormatCount(diamonds));
  SetText(textFuel.get(), widgets::FormatCount(fuel) + "/" + widgets::FormatCount(GameData::maxFuel));
}

void MenuControl::ShowBanner() {
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowBanner();
}

// Like ShowBanner, this does nothing when no bridge is set.
void MenuControl::HideBanner() {
  if (JSInterface* bridge = jsInterface.get()) bridge->jsHideBanner();
}

// The position is overwritten by each report, but a press is kept: a press followed by a move in
// the same frame still counts as a press. Nothing here resets the flag, so the code that uses it
// has to.
void MenuControl::PointerAt(eng::Vec2 position, bool wentDown) {
  pointerXY = position;
  pointerWentDown = pointerWentDown || wentDown;
}

// The quoted names are the keys that content uses, so changing one breaks the scenes that set it,
// while a member can be renamed freely. Members that are not listed, such as player, dots and the
// counters, are left for code to fill.
void MenuControl::declare_fields(eng::Fields<MenuControl>& f) {
  f.add("controlMode", &MenuControl::controlMode).range(0, 1).doc("the control mode until the player chooses one: 0 tilt, 1 stick");
  f.add("dir", &MenuControl::dir).range(-1, 1).doc("the automatic orbit's direction");
  // A template's position is its plane id, so the order matters: plane 13 is the fourteenth entry,
  // and inserting one earlier shifts all those after it.
  f.add("airplanes", &MenuControl::airplanes).doc("display templates by plane id");
  f.add("initTrans", &MenuControl::initTrans);
  f.add("Orbit", &MenuControl::Orbit);
  f.add("camPos", &MenuControl::camPos);
  f.add("menuCam", &MenuControl::menuCam);
  f.add("sky", &MenuControl::sky);
  f.add("cubeMap", &MenuControl::cubeMap);
  f.add("textTitle", &MenuControl::textTitle);
  f.add("textFund", &MenuControl::textFund);
  f.add("textDiamond", &MenuControl::textDiamond);
  f.add("textFuel", &MenuControl::textFuel);
  f.add("BackBtn", &MenuControl::BackBtn);
  f.add("canvasMain", &MenuControl::canvasMain);
  f.add("canvasHanger", &MenuControl::canvasHanger);
  f.add("canvasStore", &MenuControl::canvasStore);
  f.add("canvasScene", &MenuControl::canvasScene);
  f.add("canvasCampaign", &MenuControl::canvasCampaign);
  f.add("canvasMission", &MenuControl::canvasMission);
  f.add("canvasSetting", &MenuControl::canvasSetting);
  f.add("canvasCredit", &MenuControl::canvasCredit);
  f.add("canvasStats", &MenuControl::canvasStats);
  f.add("textPercent", &MenuControl::textPercent);
  f.add("uiTutorial", &MenuControl::uiTutorial);
  f.add("textCredit", &MenuControl::textCredit);
  f.add("textStats", &MenuControl::textStats);
  f.add("toggleCMode", &MenuControl::toggleCMode);
  f.add("toggleInvertY", &MenuControl::toggleInvertY);
  f.add("toggleMouseFlight", &MenuControl::toggleMouseFlight);
  f.add("toggleTouchLayout", &MenuControl::toggleTouchLayout);
  f.add("barVolume", &MenuControl::barVolume);
  f.add("toggleIGM", &MenuControl::toggleIGM);
  f.add("toggleRPM", &MenuControl::toggleRPM);
  f.add("toggleSettings", &MenuControl::toggleSettings);
  f.add("panelSettings", &MenuControl::panelSettings);
  f.add("textCloud", &MenuControl::textCloud);
  f.add("buttonCloud", &MenuControl::buttonCloud);
  f.add("rewardHide", &MenuControl::rewardHide);
  f.add("imageCompleted", &MenuControl::imageCompleted);
  f.add("imageRewardCampaign", &MenuControl::imageRewardCampaign);
  f.add("textRewardPercent", &MenuControl::textRewardPercent);
  f.add("textRewardGold", &MenuControl::textRewardGold);
  f.add("imageSceneUnlocked", &MenuControl::imageSceneUnlocked);
  f.add("picsCampaign", &MenuControl::picsCampaign);
  f.add("scrollDiamond", &MenuControl::scrollDiamond);
  f.add("scrollFund", &MenuControl::scrollFund);
  f.add("scrollPack", &MenuControl::scrollPack);
  f.add("toggleDiamond", &MenuControl::toggleDiamond);
  f.add("toggleFund", &MenuControl::toggleFund);
  f.add("togglePack", &MenuControl::togglePack);
  f.add("dialog", &MenuControl::dialog);
  f.add("dialogTitle", &MenuControl::dialogTitle);
  f.add("dialogDesc", &MenuControl::dialogDesc);
  f.add("buttonDialBuy", &MenuControl::buttonDialBuy);
  f.add("buttonDialDiam", &MenuControl::buttonDialDiam);
  f.add("buttonDialFund", &MenuControl::buttonDialFund);
  f.add("buttonDialFuel", &MenuControl::buttonDialFuel);
  f.add("buttonDialFuelFull", &MenuControl::buttonDialFuelFull);
  f.add("buttonDialQuit", &MenuControl::buttonDialQuit);
  f.add("buttonDialOK", &MenuControl::buttonDialOK);
  f.add("buttonDialRate", &MenuControl::buttonDialRate);
  f.add("buttonDialUnlock", &MenuControl::buttonDialUnlock);
  f.add("buttonDialReward", &MenuControl::buttonDialReward);
  f.add("textTime", &MenuControl::textTime);
  // UpdateFade writes the fade's alpha to this image; the launch steps follow the record's events,
  // not the image.
  f.add("fadeImage", &MenuControl::fadeImage);
  f.add("splashImage", &MenuControl::splashImage);
  // The list can have any length, because ShowLaunchScreen takes the number of starts modulo its
  // size: with 4 pictures, the 9th start shows index 1. An empty list shows the placeholder
  // picture.
  f.add("splashPics", &MenuControl::splashPics).doc("launch-screen pictures under pictures/, by missionStarts in turn");
  f.add("textTips", &MenuControl::textTips);
  f.add("menu_music", &MenuControl::menu_music);
  f.add("menu_sound", &MenuControl::menu_sound);
  f.add("menu_sound2", &MenuControl::menu_sound2);
  // The order must match the MenuSound constants, which serve as indexes here. A list of only two
  // clips leaves Stamp and Gain silent.
  f.add("sound_clips", &MenuControl::sound_clips).doc("0 click, 1 refusal, 2 stamp, 3 gain");
  // The mission list.
  f.add("menuMission", &MenuControl::menuMission);
  f.add("hangerDot", &MenuControl::hangerDot).doc("the dot the mission and plane lists copy");
  f.add("dotSprite", &MenuControl::dotSprite).doc("dot colours: locked or not owned, open or delivering, completed or owned");
  f.add("dotsMission", &MenuControl::dotsMission).doc("the mission dots' parent");
  f.add("menuLocked", &MenuControl::menuLocked);
  f.add("menuUnlocked", &MenuControl::menuUnlocked);
  f.add("textUnlockGold", &MenuControl::textUnlockGold);
  f.add("buttonReplay", &MenuControl::buttonReplay);
  // The scene choice.
  f.add("scrollScene", &MenuControl::scrollScene);
  // Runs parallel to picsScene: the same index means the same scene in both.
  f.add("imageScene", &MenuControl::imageScene);
  f.add("picsScene", &MenuControl::picsScene).doc("scene pictures under pictures/, by scene");
  f.add("picsLocked", &MenuControl::picsLocked).doc("the picture of a locked scene");
  f.add("dotsScene", &MenuControl::dotsScene).doc("the scene dots' parent");
  f.add("panelSceneLocked", &MenuControl::panelSceneLocked);
  f.add("panelSceneUnlocked", &MenuControl::panelSceneUnlocked);
  f.add("toggleSky", &MenuControl::toggleSky).doc("each sky button's mark, by sky id");
  // The hangar and its upgrade view.
  f.add("uiSpec", &MenuControl::uiSpec).doc("figure bars, scaled across by the figure");
  f.add("uiDelta", &MenuControl::uiDelta);
  f.add("textSpecStages", &MenuControl::textSpecStages);
  f.add("textModel", &MenuControl::textModel);
  f.add("textPV", &MenuControl::textPV);
  f.add("textMissionCost", &MenuControl::textMissionCost);
  f.add("textMissionPV", &MenuControl::textMissionPV);
  f.add("textBPrice", &MenuControl::textBPrice);
  f.add("textFinishTime", &MenuControl::textFinishTime);
  f.add("textBFPrice", &MenuControl::textBFPrice);
  f.add("textUTime", &MenuControl::textUTime);
  f.add("textUPrice", &MenuControl::textUPrice);
  f.add("textUPriceGold", &MenuControl::textUPriceGold);
  f.add("textUFPrice", &MenuControl::textUFPrice);
  f.add("textUFinished", &MenuControl::textUFinished);
  f.add("panelStart", &MenuControl::panelStart);
  f.add("panelUpgrade", &MenuControl::panelUpgrade);
  f.add("panelTraining", &MenuControl::panelTraining);
  f.add("panelInfo", &MenuControl::panelInfo);
  f.add("panelBuy", &MenuControl::panelBuy);
  f.add("panelFinish", &MenuControl::panelFinish);
  // The two views of the hangar's panel. ShowScreen hides menuUpgrade and shows menuPlane on the
  // way back, so menuPlane must not lie inside menuUpgrade, or it would stay hidden with it.
  f.add("menuPlane", &MenuControl::menuPlane);
  f.add("menuUpgrade", &MenuControl::menuUpgrade);
  f.add("buttonLeft", &MenuControl::buttonLeft);
  f.add("buttonRight", &MenuControl::buttonRight);
  f.add("upgradeEnabled", &MenuControl::upgradeEnabled).doc("the upgrade button: 0 on a start panel, 1 when browsing");
  f.add("upgradeDisabled", &MenuControl::upgradeDisabled);
  f.add("buttonUpgradeBuy", &MenuControl::buttonUpgradeBuy);
  f.add("buttonUpgradeBuyGold", &MenuControl::buttonUpgradeBuyGold);
  f.add("buttonUpgradeFin", &MenuControl::buttonUpgradeFin);
}
