// The hangar's upgrade view (screens 12, 22, 32, 42): per figure its bar with the next stage
// behind it, its stage count and the one button its row offers (funds and time, gold at once,
// or finishing the stage under way with gold), and the plane's total of stages.
#include "engine/storage/clock.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/data/hangar_rules.h"
#include "game/menu/hangar_list.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {

// The bar's length is its x scale; the other two axes are kept.
void SetBar(eng::Transform* bar, float value) {
  if (!bar) return;
  eng::Vec3 s = bar->local_scale();
  s.x = value;
  bar->set_local_scale(s);
}

bool IsUpgradeView(int menuID) {
  return menuID == MenuScreen::MissionUpgrades || menuID == MenuScreen::SurvivalUpgrades ||
         menuID == MenuScreen::FreeFlightUpgrades || menuID == MenuScreen::HangarUpgrades;
}
}  // namespace

// A screen without an upgrade view gives a negative number, and then only the click is heard.
// menuID must change before ButtonSpecs, which reads it to decide whether the next stage's bars
// are drawn.
void MenuControl::ButtonUpgrade() {
  PlaySound(MenuSound::Click);
  const int view = UpgradeScreenOf(menuID);
  if (view < 0) return;
  menuID = view;
  ShowTitle(menuID);
  ButtonSpecs();
  Show(menuPlane.get(), false);
  Show(menuUpgrade.get(), true);
}

// Redraws the whole view from the save record and the plane table, so it can be called after any
// change. Outside the upgrade view it fills the same labels and buttons but leaves the next
// stage's bars at zero.
void MenuControl::ButtonSpecs() {
  if (planeID < 0 || planeID >= static_cast<int>(GameData::planeData.size())) return;
  const PLANESAVE& saved = GameData::gameSave.planeSave[static_cast<size_t>(planeID)];
  const PLANEDATA& table = GameData::planeData[static_cast<size_t>(planeID)];
  const bool view = IsUpgradeView(menuID);
  for (int i = 0; i < 4; ++i) {
    const size_t f = static_cast<size_t>(i);
    const int s = saved.upgradeStage[f];
    SetBar(uiSpec[f].get(), GameData::Figure(planeID, i, s));
    // Cleared first, so a figure with nothing more to offer does not keep the bar of an earlier
    // plane or stage.
    SetBar(uiDelta[f].get(), 0);
    SetText(textSpecStages[f].get(), std::to_string(s) + "<size=30>/ 5</size>");
    const UpgradeOffer offer = OfferFor(GameData::gameSave, planeID, i);
    if (offer == UpgradeOffer::Unknown) continue;  // the buttons stay as they are
    // At stage 2 the front bar shows the figure for stage 2 and this one the figure for stage 3.
    // The check for None keeps s + 1 from being asked for when no stage is on offer.
    if (view && offer != UpgradeOffer::None) SetBar(uiDelta[f].get(), GameData::Figure(planeID, i, s + 1));
    Show(buttonUpgradeBuy[f].get(), offer == UpgradeOffer::Funds);
    Show(buttonUpgradeBuyGold[f].get(), offer == UpgradeOffer::Gold);
    Show(buttonUpgradeFin[f].get(), offer == UpgradeOffer::Finish);
    if (offer == UpgradeOffer::None) SetText(textUTime[f].get(), "");
    if (offer == UpgradeOffer::Funds || offer == UpgradeOffer::Gold) {
      SetText(textUTime[f].get(), Line(MenuLine::UpgradeReady));
      // Row s holds the price of the step from stage s to s + 1, so an offer of Funds or Gold must
      // mean that this row exists.
      const UPGRADEDATA& step = table.upgradeData[static_cast<size_t>(s)];
      if (offer == UpgradeOffer::Funds) SetText(textUPrice[f].get(), widgets::FormatCount(step.priceFund));
      else SetText(textUPriceGold[f].get(), widgets::FormatCount(step.priceDiamond));
    }
  }
  // Worked out again at every refresh, so the stored performance follows a stage just gained.
  planePV[static_cast<size_t>(planeID)] = PlanePerformance(GameData::gameSave, planeID);
  ShowPerformance();
  UpdateTime();
  // Four figures of five stages each make the 20.
  const std::string total = std::to_string(TotalStages(GameData::gameSave, planeID)) + "/20";
  for (auto& label : textUFinished) SetText(label.get(), total);
}

// The common end of the three purchases, reached only when Purchased accepts the result: the view
// is redrawn from the changed record, then the record is saved.
void MenuControl::UpgradeBought() {
  PlaySound(MenuSound::Click);
  ButtonSpecs();
  GameData::SaveGame();
}

// Takes the present time because a stage bought with funds needs time to finish; the gold purchase
// below is immediate and passes none.
void MenuControl::ButtonBuyUpgrade(int sID) {
  if (Purchased(BuyUpgrade(GameData::gameSave, planeID, sID, eng::utc_clock().now_ticks()))) UpgradeBought();
}

void MenuControl::ButtonBuyUpgradeGold(int sID) {
  if (Purchased(BuyUpgradeGold(GameData::gameSave, planeID, sID))) UpgradeBought();
}

void MenuControl::ButtonUpgradeFin(int sID) {
  if (Purchased(FinishUpgrade(GameData::gameSave, planeID, sID, eng::utc_clock().now_ticks()))) UpgradeBought();
}
