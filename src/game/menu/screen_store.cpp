// The store screen (menuID -1): three pages (gold, funds, packs) behind their tabs, and the
// dialog that shows a delivered purchase. Purchases are the host's: a product's button only
// tells it, and the delivery comes back through the bridge (jsProductReceived).
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/ad_service.h"
#include "game/platform/host_bridge.h"
#include "game/platform/platform.h"
#include "game/platform/store_products.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {

// The store's tabs (ButtonStore).
namespace StoreTab {
// These values are also the row numbers of the pages table in ButtonStore and the ends of its
// range check, so they must stay consecutive from 0.
inline constexpr int Gold = 0, Funds = 1, Packs = 2;
}  // namespace StoreTab

void ShowPage(eng::GameObject* page, bool on) { Show(page, on); }

// The search resumes behind the inserted value, so a value that contains the token is not replaced
// again. The token must not be empty: it would match at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view token, const std::string& value) {
  for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

// Set without notification, so the change does not call the toggle's handler; ButtonStore calls
// the page methods itself.
void SetTab(eng::Toggle* tab, bool on) {
  if (tab) tab->set_is_on_without_notify(on);
}

}  // namespace

// The menu's own numbers are copies of the save record, so this has to run after a change to the
// record for the counters to show it.
void MenuControl::ShowBalances() {
  funds = GameData::gameSave.funds;
  diamonds = GameData::gameSave.diamonds;
  fuel = GameData::gameSave.fuel;
  WriteCounters();
}

void MenuControl::ButtonStore(int tab) {
  // Read before menuID is overwritten below, as the banner has to go only when the store is opened
  // from the statistics.
  const bool fromStatistics = menuID == MenuScreen::Statistics;
  HideAllMenu();
  if (fromStatistics) HideBanner();
  // Opening the store again from within itself, to change the tab for instance, keeps the screen
  // that back returns to.
  if (menuID != MenuScreen::Store) menuBackID = menuID;
  menuID = MenuScreen::Store;
  ShowTitle(menuID);
  Show(canvasStore.get(), true);
  const bool pages[3][3] = {{true, false, false}, {false, true, false}, {false, false, true}};
  // With a tab out of range the store is still open by now; its tabs and pages just stay as they
  // were.
  if (tab < StoreTab::Gold || tab > StoreTab::Packs) return;
  const bool* on = pages[tab];
  SetTab(toggleDiamond.get(), on[0]);
  SetTab(toggleFund.get(), on[1]);
  SetTab(togglePack.get(), on[2]);
  ToggleDiamond(on[0]);
  ToggleFund(on[1]);
  TogglePack(on[2]);
  if (tab == StoreTab::Gold) Tools::WhiteCustomAd();
}

void MenuControl::ToggleDiamond(bool on) {
  PlaySound(MenuSound::Click);
  ShowPage(scrollDiamond.get(), on);
}

void MenuControl::ToggleFund(bool on) {
  PlaySound(MenuSound::Click);
  ShowPage(scrollFund.get(), on);
}

void MenuControl::TogglePack(bool on) {
  PlaySound(MenuSound::Click);
  ShowPage(scrollPack.get(), on);
}

void MenuControl::ButtonBuyProduct(int product_i) {
  PlaySound(MenuSound::Click);
  Platform::Host().BuyProduct(product_i);
}

// Nothing here credits the purchase: the amounts are only text, while the counters come from the
// save record. The delivery must be in the record before this call for the new balance to show. An
// unknown kind shows no dialog.
void MenuControl::ProductSuccess(int kind, int64_t amountG, int64_t amountC) {
  if (kind < ProductKind::Gold || kind > ProductKind::Pack) return;
  PlaySound(MenuSound::Click);
  SetText(dialogTitle.get(), Line(MenuLine::PurchaseTitle));
  const int line = kind == ProductKind::Gold    ? MenuLine::PurchaseGold
                   : kind == ProductKind::Funds ? MenuLine::PurchaseFunds
                                                : MenuLine::PurchasePack;
  // Both tokens are replaced whatever the kind; a line that lacks one passes through that
  // replacement unchanged.
  std::string text = ReplaceAll(Line(line), kGoldToken, FormatCount(amountG));
  SetText(dialogDesc.get(), ReplaceAll(std::move(text), kFundsToken, FormatCount(amountC)));
  Show(dialog.get(), true);
  DialogButton(DialogSet::OK);
  ShowBalances();
}
