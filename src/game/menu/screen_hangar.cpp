// The hangar (screens 4, 11, 21, 31): one plane at a time with its four figure bars and its
// performance value, the panel its ownership calls for (buy, delivery under way, start or
// upgrade, or training's lent plane), the plane dots and the arrows; buying with funds and
// finishing a delivery with gold.
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/clock.h"
#include "game/data/economy_clock.h"
#include "game/data/flight_start.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/data/hangar_rules.h"
#include "game/menu/hangar_list.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/js_interface.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {
constexpr float kSelectedDotScale = 1.5f;
constexpr float kHangarDotSpacing = 40;
constexpr float kHangarPitch = 5, kHangarYaw = 150, kHangarHeight = 2, kHangarDepth = -30;

std::string StageCount(int stages) { return std::to_string(stages) + "<size=30>/ 5</size>"; }

// A bar's length is its local x scale; y and z stay as they are.
void SetBar(eng::Transform* bar, float value) {
  if (!bar) return;
  eng::Vec3 s = bar->local_scale();
  s.x = value;
  bar->set_local_scale(s);
}

// There is no range check here, so the id must be a valid index into planeSave. InitPlane tests
// its id before asking.
const PLANESAVE& SavedPlane(int id) { return GameData::gameSave.planeSave[static_cast<size_t>(id)]; }
}  // namespace

// gameMode has to be set before ButtonScene, which reads it to decide what its argument means and
// where the plane list starts.
void MenuControl::ButtonHanger() {
  gameMode = MenuMode::HangarBrowsing;
  Show(canvasMain.get(), false);
  PlaySound(MenuSound::Click);
  ButtonScene(6);
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowInterstitial();
}

// The common way into the hangar, from the main screen, the mission list and the scene choice. In
// the campaign modes sID is the selected mission; in the others it is a scene, and 5 (the
// scroller's empty last page) and 6 (sent by ButtonHanger) leave mapID as it was.
void MenuControl::ButtonScene(int sID) {
  PlaySound(MenuSound::Click);
  if (gameMode < MenuMode::Survival) missionID[static_cast<size_t>(std::clamp(gameMode, 0, 2))] = sID;
  else if (sID != 5 && sID != 6) mapID = sID;
  for (auto& delta : uiDelta) SetBar(delta.get(), 0);
  Show(menuPlane.get(), true);
  Show(menuUpgrade.get(), false);
  Show(canvasScene.get(), false);
  Show(canvasHanger.get(), true);
  // The hangar's screen follows from the one being left. ButtonMission has already set
  // MissionHangar, which matches none of these and stays.
  if (menuID == MenuScreen::Main) menuID = MenuScreen::Hangar;
  else if (menuID == MenuScreen::SurvivalScenes) menuID = MenuScreen::SurvivalHangar;
  else if (menuID == MenuScreen::FreeFlightScenes) menuID = MenuScreen::FreeFlightHangar;
  ShowTitle(menuID);
  const MISSIONDATA* mission = menuID == MenuScreen::MissionHangar ? SelectedMission() : nullptr;
  hangerPlanes = HangarPlanes(menuID, mission ? std::span<const int>(mission->hangerPlanes) : std::span<const int>());
  if (hangerPlanes.empty()) hangerPlanes = {planeID};  // a mission row without planes
  // hanger_i is a position in hangerPlanes, not a plane id. The fallback above guarantees at least
  // one entry for the lookup that follows.
  hanger_i = HangarStart(menuID, gameMode, hangerPlanes, planeID, GameData::gameSave);
  InitPlane(hangerPlanes[static_cast<size_t>(hanger_i)]);
  const int n = static_cast<int>(hangerPlanes.size());
  if (n > 1) {
    std::vector<float> xs;
    // Centres the row on 0: for three planes the x is 40k - 60 + 20, giving -40, 0 and 40; for two
    // it is -20 and 20.
    for (int k = 0; k < n; ++k) xs.push_back(kHangarDotSpacing * static_cast<float>(k) - (kHangarDotSpacing / 2) * static_cast<float>(n) + kHangarDotSpacing / 2);
    MakeDots(menuPlane ? &menuPlane->transform() : nullptr, xs);
    // The new dots get their colours and sizes here, so this has to follow MakeDots and the choice
    // of hanger_i.
    UpdateHanger();
  } else {
    ClearDots();
  }
  Show(buttonLeft.get(), n > 1);
  Show(buttonRight.get(), n > 1);
  orbitPitch = kHangarPitch;
  orbitYaw = kHangarYaw;
  orbitHeight = kHangarHeight;
  camDepth = kHangarDepth;
  dir = 0;
}

// Puts one plane on show. ShowPlanePanels and ShowPerformance take no argument and read planeID
// and planePV, so both are set before those calls. An id outside planeData leaves the previous
// planeID, bars and panels in place.
void MenuControl::InitPlane(int pID) {
  ShowDisplayAircraft(pID);
  if (pID < 0 || pID >= static_cast<int>(GameData::planeData.size())) return;
  planeID = pID;
  SetText(textModel.get(), menuText.Model(pID));
  const PLANESAVE& saved = SavedPlane(pID);
  for (int i = 0; i < 4; ++i) {
    const size_t f = static_cast<size_t>(i);
    // Training lends the plane as it comes: the bars show its base figures.
    const int stage = gameMode == MenuMode::Training ? 0 : saved.upgradeStage[f];
    SetBar(uiSpec[f].get(), GameData::Figure(pID, i, stage));
    SetBar(uiDelta[f].get(), 0);
    SetText(textSpecStages[f].get(), StageCount(saved.upgradeStage[f]));
  }
  planePV[static_cast<size_t>(pID)] = PlanePerformance(GameData::gameSave, pID);
  ShowPlanePanels();
  ShowPerformance();
  UpdateTime();
}

// Training is handled before ownership, since a lent plane is flown whatever its saved state. The
// training branch and each of the three states set all five panels, so nothing is left over from
// the plane shown before.
void MenuControl::ShowPlanePanels() {
  const PLANESAVE& saved = SavedPlane(planeID);
  if (gameMode == MenuMode::Training) {
    Show(panelStart.get(), false);
    Show(panelUpgrade.get(), false);
    Show(panelTraining.get(), true);
    Show(panelBuy.get(), false);
    Show(panelFinish.get(), false);
    return;
  }
  switch (saved.state) {
    case PlaneState::NotOwned:
      Show(panelStart.get(), false);
      Show(panelUpgrade.get(), false);
      Show(panelTraining.get(), false);
      for (auto& price : textBPrice) SetText(price.get(), widgets::FormatCount(GameData::planeData[static_cast<size_t>(planeID)].priceFund));
      Show(panelBuy.get(), true);
      Show(panelFinish.get(), false);
      break;
    case PlaneState::Delivering:
      Show(panelStart.get(), false);
      Show(panelUpgrade.get(), false);
      Show(panelTraining.get(), false);
      Show(panelBuy.get(), false);
      Show(panelFinish.get(), true);
      break;
    case PlaneState::Owned: {
      ShowOwnedPanels();
      // The total of 20 is the four figures with five stages each.
      const std::string total = std::to_string(TotalStages(GameData::gameSave, planeID)) + "/20";
      for (auto& label : textUFinished) SetText(label.get(), total);
      break;
    }
    default: break;
  }
}

void MenuControl::ShowOwnedPanels() {
  const bool browsing = menuID == MenuScreen::Hangar || menuID == MenuScreen::HangarUpgrades;
  // Picks the pair of upgrade markers to switch: 1 when the hangar is only browsed, 0 when a
  // flight is to start from it.
  const size_t which = browsing ? 1 : 0;
  const bool upgradable = CanUpgrade(planeID);
  Show(panelStart.get(), !browsing);
  Show(panelUpgrade.get(), browsing);
  Show(upgradeEnabled[which].get(), upgradable);
  Show(upgradeDisabled[which].get(), !upgradable);
  Show(panelTraining.get(), false);
  Show(panelBuy.get(), false);
  Show(panelFinish.get(), false);
}

// Prints the value InitPlane stored in planePV. Without a selected mission, as in survival or free
// flight, there is no demand to compare with, so the info panel is hidden and the plain value is
// enough.
void MenuControl::ShowPerformance() {
  const float v = planePV[static_cast<size_t>(planeID)];
  const MISSIONDATA* m = gameMode < MenuMode::Survival ? SelectedMission() : nullptr;
  Show(panelInfo.get(), m != nullptr);
  if (!m) {
    SetText(textPV.get(), widgets::FormatTenths(v));
    return;
  }
  SetText(textMissionCost.get(), Line(MenuLine::CostBefore) + "<b>" + std::to_string(m->fuel) + "</b>");
  // The plane may fall short of the mission's demand by up to kPerformanceTolerance before the two
  // figures turn red.
  if (m->PV > v + kPerformanceTolerance) {
    SetText(textPV.get(), "<color=red>" + widgets::FormatTenths(v) + "</color>");
    SetText(textMissionPV.get(), Line(MenuLine::PVBefore) + "<color=red><b>" + widgets::FormatTenths(m->PV) + "</b></color>");
  } else {
    SetText(textPV.get(), widgets::FormatTenths(v));
    SetText(textMissionPV.get(), Line(MenuLine::PVBefore) + "<b>" + widgets::FormatTenths(m->PV) + "</b>");
  }
}

void MenuControl::UpdateHanger() {
  if (hangerPlanes.size() < 2) return;
  // dots[k] stands for hangerPlanes[k]. Both lengths bound the loop because MakeDots creates no
  // dots when its prototype or parent is absent.
  for (size_t k = 0; k < dots.size() && k < hangerPlanes.size(); ++k) {
    eng::Image* dot = dots[k].get();
    if (!dot) continue;
    const int state = SavedPlane(hangerPlanes[k]).state;
    dot->color = dotSprite[state == PlaneState::Owned ? 2 : state == PlaneState::Delivering ? 1 : 0];
    const float scale = static_cast<int>(k) == hanger_i ? kSelectedDotScale : 1.0f;
    dot->transform().set_local_scale({scale, scale, 1});
  }
}

void MenuControl::ButtonLeft() {
  PlaySound(MenuSound::Click);
  // The list does not wrap round: on the first plane the press still clicks and calls the bridge,
  // but the plane stays.
  if (hanger_i > 0) {
    hanger_i -= 1;
    InitPlane(hangerPlanes[static_cast<size_t>(hanger_i)]);
    UpdateHanger();
  }
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowInterstitial();
}

void MenuControl::ButtonRight() {
  PlaySound(MenuSound::Click);
  // With four planes the last step goes from index 2 to 3. hanger_i moves before UpdateHanger,
  // which enlarges the dot at that index.
  if (hanger_i + 1 < static_cast<int>(hangerPlanes.size())) {
    hanger_i += 1;
    InitPlane(hangerPlanes[static_cast<size_t>(hanger_i)]);
    UpdateHanger();
  }
  if (JSInterface* bridge = jsInterface.get()) bridge->jsShowInterstitial();
}

// Spends nothing yet: it either refuses or opens the dialog whose button leads to ButtonDialBuy.
// Funds equal to the price are enough.
void MenuControl::ButtonBuyPlane() {
  if (GameData::gameSave.funds < GameData::planeData[static_cast<size_t>(planeID)].priceFund) {
    Refuse(MenuLine::FundsTitle, Line(MenuLine::FundsText), DialogSet::NoFunds);
    return;
  }
  PlaySound(MenuSound::Click);
  SetText(dialogTitle.get(), Line(MenuLine::BuyTitle));
  SetText(dialogDesc.get(), Line(MenuLine::BuyText));
  DialogButton(DialogSet::Buy);
  Show(dialog.get(), true);
}

void MenuControl::ButtonDialBuy() {
  PlaySound(MenuSound::Click);
  Show(dialog.get(), false);
  const int64_t now = eng::utc_clock().now_ticks();
  // Bought already, a second press of the dialog's button buys nothing.
  if (!Purchased(BuyPlane(GameData::gameSave, planeID, now))) return;
  // The delivery has only just begun, so the label starts with the plane's whole delivery time.
  // The panels change to those of the Delivering state without running InitPlane again, as the
  // same plane stays on show.
  SetText(textFinishTime.get(), TimeLeftLabel(GameData::planeData[static_cast<size_t>(planeID)].time));
  Show(panelFinish.get(), true);
  Show(panelStart.get(), false);
  Show(panelBuy.get(), false);
  GameData::SaveGame();
  UpdateTime();
  UpdateHanger();
}

// Pays to end the delivery at once. If the purchase does not go through, the method returns before
// it changes the panels or saves.
void MenuControl::ButtonBuyFin() {
  if (!Purchased(FinishDelivery(GameData::gameSave, planeID, eng::utc_clock().now_ticks()))) return;
  PlaySound(MenuSound::Click);
  SetText(textFinishTime.get(), "");
  ShowOwnedPanels();
  UpdateHanger();
  ButtonSpecs();
  GameData::SaveGame();
}
