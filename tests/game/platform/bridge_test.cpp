// The bridge between the game and the host: what goes out and when, what each entry point does
// with the menu or the mission linked, the products' credits, and the cloud round trip.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/platform/bridge_listener.h"
#include "game/platform/host_bridge.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "game/platform/store_control.h"
#include "game/platform/store_products.h"

namespace {

// Stands in for the host on both sides: it keeps what the game sends, in order, and hands out the
// calls a test has queued.
struct RecordingHost final : HostBridge {
  void Send(const HostMessage& m) override { sent.push_back(m); }
  // The exchange leaves the queue empty, so a queued call is handed out by one poll only.
  std::vector<HostCall> Poll() override { return std::exchange(calls, {}); }
  // Joins the sent names with single spaces, giving an empty string when nothing went out, so one
  // comparison checks which messages were sent, how many and in what order.
  std::string Names() const {
    std::string out;
    for (const HostMessage& m : sent) out += (out.empty() ? "" : " ") + m.name;
    return out;
  }
  std::vector<HostMessage> sent;
  std::vector<HostCall> calls;
};

// A scene controller as the bridge sees it: what it was told, in order.
struct FakeMission : eng::Behaviour, BridgeListener {
  void HandleReward() override { heard.push_back("HandleReward"); }
  void DialogNoFill() override { heard.push_back("DialogNoFill"); }
  void DialogFill() override { heard.push_back("DialogFill"); }
  std::vector<std::string> heard;
};

// Also records the arguments it is given, so a test can compare a whole product dialog or cloud
// state as one string.
struct FakeMenu : eng::Behaviour, MenuBridgeListener {
  void HandleReward() override { heard.push_back("HandleReward"); }
  void DialogNoFill() override { heard.push_back("DialogNoFill"); }
  void DialogFill() override { heard.push_back("DialogFill"); }
  void ProductSuccess(int kind, int64_t g, int64_t c) override {
    heard.push_back(fmt::format("ProductSuccess {} {} {}", kind, g, c));
  }
  void CloudButtons(int state) override { heard.push_back(fmt::format("CloudButtons {}", state)); }
  std::vector<std::string> heard;
};

// Each test gets a fresh in-memory store, a recording host and a scene holding one bridge and both
// fake controllers. Neither controller is linked at first; a test picks the receiver with LinkMenu
// or LinkMission.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_log_to_stderr(false);
    GameData::store = store_.get();
    GameData::gameSaveExists = false;
    GameData::Init();
    // The platform is given the address of a member of this fixture, so TearDown has to uninstall
    // it before the fixture is destroyed.
    Platform::InstallHost(&host_);
    bridge_ = engine_.scene().create_object("JSInterface").add_component<JSInterface>();
    menu_ = engine_.scene().create_object("MenuControl").add_component<FakeMenu>();
    mission_ = engine_.scene().create_object("GameControl").add_component<FakeMission>();
  }
  void TearDown() override {
    Platform::InstallHost(nullptr);
    GameData::store = nullptr;
    eng::set_log_to_stderr(true);
  }
  // Sets one link and clears the other, so a call dispatched afterwards can have only this
  // receiver, whatever an earlier step had linked.
  void LinkMenu() {
    bridge_->menuControl = menu_;
    bridge_->gameControl.reset();
  }
  void LinkMission() {
    bridge_->menuControl.reset();
    bridge_->gameControl = mission_;
  }
  // Reads a field from the stored record rather than the live one. LoadGame overwrites
  // GameData::gameSave, so the live record is copied first and put back before returning. Any name
  // other than "diamonds" or "funds" yields the advertisement flag as 1 or 0.
  int64_t Saved(const char* field) {
    GAMESAVE kept = GameData::gameSave;
    GameData::LoadGame();
    GAMESAVE stored = GameData::gameSave;
    GameData::gameSave = kept;
    if (std::string_view(field) == "diamonds") return stored.diamonds;
    if (std::string_view(field) == "funds") return stored.funds;
    return stored.isAds ? 1 : 0;
  }

  // Members are destroyed in reverse order, so the engine and its scene go before the host and the
  // store. The raw pointers below refer to components made in that scene and are not deleted here.
  std::unique_ptr<eng::KeyValueStore> store_ = eng::KeyValueStore::in_memory();
  RecordingHost host_;
  eng::Engine engine_;
  JSInterface* bridge_ = nullptr;
  FakeMenu* menu_ = nullptr;
  FakeMission* mission_ = nullptr;
};

// isAds is true while interstitials may be shown. Only the interstitial is tried with both values;
// the rewarded video and the shown banner must go out even with the flag off. A cloud save is one
// trigger that sends three messages, in a fixed order.
TEST_F(BridgeTest, EachMessageGoesOutOnItsTriggerAndInterstitialsOnlyWhileAdsAreOn) {
  const struct {
    const char* trigger;
    std::function<void(JSInterface&)> send;
    bool isAds;
    const char* sent;
  } cases[] = {
      {"interstitial, ads on", [](JSInterface& b) { b.jsShowInterstitial(); }, true, "csShowInterstitial"},
      {"interstitial, a product bought", [](JSInterface& b) { b.jsShowInterstitial(); }, false, ""},
      {"rewarded video", [](JSInterface& b) { b.jsShowReward(); }, false, "csShowReward"},
      {"banner shown", [](JSInterface& b) { b.jsShowBanner(); }, false, "csShowBanner"},
      {"banner hidden", [](JSInterface& b) { b.jsHideBanner(); }, true, "csHideBanner"},
      {"cloud save", [](JSInterface& b) { b.jsSaveGame(); }, false, "csSetTime csSetProgress csSaveGame"},
      {"cloud load", [](JSInterface& b) { b.jsLoadGame(); }, true, "csLoadGame"},
      {"saved-games screen", [](JSInterface& b) { b.jsCloudSaveUI(); }, true, "csCloudSaveUI"},
  };
  for (const auto& c : cases) {
    host_.sent.clear();
    GameData::gameSave.isAds = c.isAds;
    c.send(*bridge_);
    EXPECT_EQ(host_.Names(), c.sent) << c.trigger;
  }
}

// The first two arguments are read as double and float, so the message must carry exactly those
// types: std::get throws on another alternative. The third is the byte block that is loaded back
// below.
TEST_F(BridgeTest, ACloudSaveSendsPlayTimeProgressAndTheRecordThatLoadsBackEqual) {
  GameData::gameSave.totalPlayTime = 5400.5;
  GameData::gameSave.totalPercent = 37.5f;
  GameData::gameSave.diamonds = 777;
  GameData::gameSave.planeSave[3].state = 1;
  const GAMESAVE saved = GameData::gameSave;
  bridge_->jsSaveGame();
  ASSERT_EQ(host_.sent.size(), 3u);
  EXPECT_EQ(std::get<double>(host_.sent[0].argument), 5400.5);
  EXPECT_EQ(std::get<float>(host_.sent[1].argument), 37.5f);
  const HostBytes block = std::get<HostBytes>(host_.sent[2].argument);

  GameData::Init();  // a fresh record
  // Without this difference the equality after loading would hold even if the block were ignored.
  ASSERT_NE(GameData::gameSave, saved);
  EXPECT_TRUE(bridge_->jsCloudToLocal(block));
  EXPECT_EQ(GameData::gameSave, saved);

  // A block that is not a record changes nothing and says so.
  HostBytes broken = block;
  // One byte short is enough for the block to be refused. The live diamonds are set to 5, unlike
  // the 777 in the block, so a partly applied record would show.
  broken.resize(broken.size() - 1);
  GameData::gameSave.diamonds = 5;
  EXPECT_FALSE(bridge_->jsCloudToLocal(broken));
  EXPECT_EQ(GameData::gameSave.diamonds, 5);
  EXPECT_NE(eng::last_warning().find("not a save record"), std::string::npos);
}

// Each answer is dispatched twice, first with only the menu linked and then with only the mission.
TEST_F(BridgeTest, AdvertisementAnswersGoToTheMenuFirstElseTheMission) {
  const struct {
    const char* call;
    std::string heard;
  } calls[] = {{HostCallName::HandleReward, "HandleReward"},
               {HostCallName::HandleNoFill, "DialogNoFill"},
               {HostCallName::HandleFill, "DialogFill"}};
  for (const auto& c : calls) {
    menu_->heard.clear();
    mission_->heard.clear();
    LinkMenu();
    bridge_->Dispatch({c.call, {}});
    EXPECT_EQ(menu_->heard, std::vector<std::string>{c.heard}) << c.call;
    LinkMission();
    bridge_->Dispatch({c.call, {}});
    EXPECT_EQ(mission_->heard, std::vector<std::string>{c.heard}) << c.call;
    // Still the one entry from the first dispatch, so the second reached the mission alone.
    EXPECT_EQ(menu_->heard.size(), 1u);
  }
}

// With only the mission linked the status is dropped, not passed on as the advertisement answers
// are.
TEST_F(BridgeTest, CloudStatusReachesOnlyALinkedMenu) {
  LinkMission();
  bridge_->Dispatch({HostCallName::CloudButtons, 2});
  EXPECT_TRUE(mission_->heard.empty());
  EXPECT_TRUE(menu_->heard.empty());
  LinkMenu();
  bridge_->Dispatch({HostCallName::CloudButtons, 2});
  EXPECT_EQ(menu_->heard, std::vector<std::string>{"CloudButtons 2"});
}

// Kind 1 credits gold, kind 2 funds and kind 3 both: product 12 adds 30 gold and 30,000 funds, and
// the menu hears "ProductSuccess 3 30 30000". The earned totals rise by the same amounts while the
// two Buy totals stay put. With the mission linked the credit is the same, but the menu hears
// nothing.
TEST_F(BridgeTest, EveryProductCreditsItsAmountsSavesAndEndsInterstitials) {
  const struct {
    int product;
    int64_t gold, funds;
    int kind;
  } products[] = {
      {0, 20, 0, 1},          {1, 50, 0, 1},          {2, 150, 0, 1},         {3, 400, 0, 1},
      {4, 1'000, 0, 1},       {5, 3'000, 0, 1},       {6, 0, 20'000, 2},      {7, 0, 50'000, 2},
      {8, 0, 150'000, 2},     {9, 0, 400'000, 2},     {10, 0, 1'000'000, 2},  {11, 0, 3'000'000, 2},
      {12, 30, 30'000, 3},    {13, 100, 100'000, 3},  {14, 250, 250'000, 3},
  };
  for (const bool menuLinked : {true, false}) {
    for (const auto& p : products) {
      GameData::Init();
      // Switched back on for each product, so the check that it ends up false proves this delivery
      // cleared it.
      GameData::gameSave.isAds = true;
      menuLinked ? LinkMenu() : LinkMission();
      menu_->heard.clear();
      const GAMESAVE before = GameData::gameSave;
      bridge_->Dispatch({HostCallName::ProductReceived, p.product});
      const GAMESAVE& after = GameData::gameSave;
      EXPECT_EQ(after.diamonds - before.diamonds, p.gold) << p.product;
      EXPECT_EQ(after.totalGoldEarned - before.totalGoldEarned, p.gold) << p.product;
      EXPECT_EQ(after.funds - before.funds, p.funds) << p.product;
      EXPECT_EQ(after.totalFundsEarned - before.totalFundsEarned, p.funds) << p.product;
      EXPECT_EQ(after.totalGoldBuy, before.totalGoldBuy);
      EXPECT_EQ(after.totalFundsBuy, before.totalFundsBuy);
      EXPECT_FALSE(after.isAds);
      EXPECT_EQ(Saved("diamonds"), after.diamonds) << "saved before the call returns";
      EXPECT_EQ(Saved("funds"), after.funds);
      const std::vector<std::string> dialog = {fmt::format("ProductSuccess {} {} {}", p.kind, p.gold, p.funds)};
      EXPECT_EQ(menu_->heard, menuLinked ? dialog : std::vector<std::string>{}) << p.product;
    }
  }
  // After a delivery, the end of a flight sends no interstitial.
  host_.sent.clear();
  // The last delivery in the loop left isAds false, which is what holds the interstitial back
  // here.
  bridge_->jsShowInterstitial();
  EXPECT_TRUE(host_.sent.empty());
}

// Product 15 is one past the last valid number, 14. Comparing the whole record covers balances,
// totals and the flag, and both flag values are tried so that neither can be forced unnoticed.
TEST_F(BridgeTest, AnUnknownProductCreditsNothingAndKeepsTheAdvertisementFlag) {
  LinkMenu();
  for (const bool isAds : {true, false}) {
    for (const int product : {15, -1, 1'000'000}) {
      GameData::gameSave.isAds = isAds;
      const GAMESAVE before = GameData::gameSave;
      bridge_->jsProductReceived(product);
      EXPECT_EQ(GameData::gameSave, before) << product;
      EXPECT_NE(eng::last_warning().find("Invalid Product."), std::string::npos);
    }
  }
  EXPECT_TRUE(menu_->heard.empty());
}

// Unlike a delivery through the bridge, this path leaves the earned totals and the advertisement
// flag as they were; product 13 still adds 100 gold and 100,000 funds, and the result is saved.
TEST_F(BridgeTest, StoreControlCreditsBalancesOnly) {
  StoreControl* store = engine_.scene().create_object("StoreControl").add_component<StoreControl>();
  GameData::gameSave.isAds = true;
  const GAMESAVE before = GameData::gameSave;
  store->ProductReceived(13);
  EXPECT_EQ(GameData::gameSave.diamonds - before.diamonds, 100);
  EXPECT_EQ(GameData::gameSave.funds - before.funds, 100'000);
  EXPECT_EQ(GameData::gameSave.totalGoldEarned, before.totalGoldEarned);
  EXPECT_TRUE(GameData::gameSave.isAds);
  EXPECT_EQ(Saved("diamonds"), GameData::gameSave.diamonds);
  store->ProductReceived(99);
  EXPECT_NE(eng::last_warning().find("Invalid Product."), std::string::npos);

  // A second StoreControl, like a second bridge, removes itself.
  engine_.scene().create_object("StoreControl2").add_component<StoreControl>();
  // The duplicate is counted only after a frame has run, which gives it the chance to remove
  // itself.
  engine_.frame(0);
  EXPECT_EQ(engine_.scene().find_objects_of_type<StoreControl>(true).size(), 1u);
}

// Both rewards change the balances alone: the funds go up by 50,000 while the earned total stays
// at 0.
TEST_F(BridgeTest, StoreVideosCreditTheirKeysAmounts) {
  const int64_t gold = GameData::gameSave.diamonds, funds = GameData::gameSave.funds;
  Store::ShowReward_AddFunds();
  Store::ShowReward_AddDiamonds();
  EXPECT_EQ(GameData::gameSave.funds - funds, 50'000);
  EXPECT_EQ(GameData::gameSave.diamonds - gold, 50);
  EXPECT_EQ(GameData::gameSave.totalFundsEarned, 0);
}

TEST_F(BridgeTest, ADuplicateBridgeRemovesItselfAndCallsWaitForABridge) {
  engine_.scene().create_object("JSInterface2").add_component<JSInterface>();
  engine_.frame(0);
  const auto bridges = engine_.scene().find_objects_of_type<JSInterface>(true);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0]->init, 1);
  // The bridge found must be the fixture's own, so it is the later one that gives way.
  EXPECT_EQ(FindBridge(engine_.scene()), bridge_);

  // A delivery that arrives while no bridge exists is kept until one does.
  LinkMenu();
  // A second engine whose scene has no bridge; the host and the save record are shared, so the
  // delivery can be tried against both scenes.
  eng::Engine empty;
  host_.calls = {{HostCallName::ProductReceived, 0}};
  const int64_t gold = GameData::gameSave.diamonds;
  DeliverHostCalls(empty.scene());
  EXPECT_EQ(GameData::gameSave.diamonds, gold);
  DeliverHostCalls(engine_.scene());
  // Product 0 is worth 20 gold, and the exact sum shows the waiting call was credited once.
  EXPECT_EQ(GameData::gameSave.diamonds, gold + 20);
}

}  // namespace
