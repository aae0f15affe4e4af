// The in-flight fuel dialog and the host: a rewarded video asked for through the bridge comes
// back as a unit of fuel, no fill says so, and the dialog's other operations.
#include <gtest/gtest.h>

#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/mission/game_control.h"
#include "game/mission/launch_keys.h"
#include "game/platform/desktop_host.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "support/mission_scenes.h"

namespace {

using mission_test::Line;
using mission_test::MissionWorld;

// Fails a mission, opens its fuel dialog and plays the host's part in the exchange that follows. A
// request goes from the mission controller to the installed host, and the answer reaches the game
// only when DeliverHostCalls runs, so the tests count frames. The FuelDialog fixture installs a
// DesktopHost and works on the global GameData::gameSave. RecordingHost takes its place where only
// the names of the sent messages matter.
struct RecordingHost final : HostBridge {
  void Send(const HostMessage& m) override { sent.push_back(m.name); }
  std::vector<std::string> sent;
};

struct FuelDialog : ::testing::Test {
  MissionWorld w;
  DesktopHost host;
  JSInterface* bridge = nullptr;
  void SetUp() override {
    // The bridge has to be in the scene before the launch, which links it and the controller to
    // each other.
    bridge = w.scene.create_object("JSInterface").add_component<JSInterface>();
    Platform::InstallHost(&host);
    w.add(8);
    w.store->set_int(LaunchKeyName::GameMode, 0);
    w.store->set_int(LaunchKeyName::MissionID0, 2);
    w.launch(true);
    w.gc->MissionFail("x");
  }
  // The host is a member of the fixture, so the global pointer must be dropped before it is
  // destroyed.
  void TearDown() override { Platform::InstallHost(nullptr); }
  // Frames of the application: the host's answers are handed over between them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) DeliverHostCalls(w.scene);
  }
};

TEST_F(FuelDialog, TheMissionLinksTheBridgeAndAWatchedVideoAddsAUnit) {
  ASSERT_EQ(w.gc->jsInterface.get(), bridge);
  EXPECT_EQ(bridge->gameControl.get(), w.gc);
  GameData::gameSave.fuel = 2;
  w.gc->UIRetry();  // too little fuel: the dialog opens
  w.gc->ShowRewardedAd();
  // After exactly the delay the reward is still out; it arrives on the frame after that.
  Frames(DesktopHost::kRewardDelayFrames);
  EXPECT_EQ(GameData::gameSave.fuel, 2) << "the video is still playing";
  Frames(1);
  EXPECT_EQ(GameData::gameSave.fuel, 3);
  // This 3 is the cost of a retry, which only happens to equal the fuel now held: the no-fill test
  // shows the same 3 with 2 units.
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(11) + "3" + Line(12) + Line(13));
  // LoadGame replaces gameSave with the stored one, so reading 3 back proves the reward was
  // written. The copy then restores the state for the retry.
  GAMESAVE kept = GameData::gameSave;
  ASSERT_TRUE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave.fuel, 3) << "stored";
  GameData::gameSave = kept;
  w.gc->UIRetry();
  EXPECT_EQ(w.scene.pending_load(), "Mission") << "now there is enough";
}

TEST_F(FuelDialog, NoFillSaysSoAndAFillShowsTheCost) {
  GameData::gameSave.fuel = 2;
  host.SetFill(false);
  w.gc->ShowRewardedAd();
  Frames(1);
  EXPECT_EQ(GameData::gameSave.fuel, 2);
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(15));
  bridge->jsHandleFill();
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(11) + "3" + Line(12));
}

TEST_F(FuelDialog, CancelClosesTheDialogAndBringsTheBannerBackOnlyWhenPaused) {
  RecordingHost recording;
  Platform::InstallHost(&recording);
  const struct {
    int gameState;
    bool panelTopShown;
    std::vector<std::string> sent;
  } cases[] = {{GameState::Over, true, {}}, {GameState::Paused, false, {HostMessageName::ShowBanner}}};
  for (const auto& c : cases) {
    recording.sent.clear();
    w.gc->gameState = c.gameState;
    widgets::Show(w.gc->panelTop.get(), true);
    widgets::Show(w.gc->dialog.get(), true);
    w.gc->ButtonCancel();
    EXPECT_FALSE(w.shown(w.gc->dialog.get())) << c.gameState;
    EXPECT_EQ(w.shown(w.gc->panelTop.get()), c.panelTopShown) << c.gameState;
    EXPECT_EQ(recording.sent, c.sent) << c.gameState;
  }
}

TEST_F(FuelDialog, UpdateFuelAppliesTheClockAloneWithoutSavingOrLabels) {
  GameData::gameSave.fuel = 50;
  // Due one tick ago, so one unit is added. The next is counted from the old due time, not from
  // now, which keeps the odd tick: now - 1 + fuelTicks.
  GameData::gameSave.fuelTime = w.clock.now_ticks() - 1;
  // With the stored save gone, has() below tells whether UpdateFuel wrote one.
  w.store->remove("GameSave");
  const std::string label = w.text(w.gc->textFuelDial);
  w.gc->UpdateFuel();
  EXPECT_EQ(GameData::gameSave.fuel, 51);
  EXPECT_EQ(GameData::gameSave.fuelTime, w.clock.now_ticks() + GameData::fuelTicks - 1);
  EXPECT_FALSE(w.store->has("GameSave"));
  EXPECT_EQ(w.text(w.gc->textFuelDial), label);
  // A full tank saves up no time: ten intervals overdue add nothing, and the next unit is due a
  // full interval from now.
  GameData::gameSave.fuel = GameData::maxFuel;
  GameData::gameSave.fuelTime = w.clock.now_ticks() - 10 * GameData::fuelTicks;
  w.gc->UpdateFuel();
  EXPECT_EQ(GameData::gameSave.fuel, GameData::maxFuel);
  EXPECT_EQ(GameData::gameSave.fuelTime, w.clock.now_ticks() + GameData::fuelTicks);
}

}  // namespace
