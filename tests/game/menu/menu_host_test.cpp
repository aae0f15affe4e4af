// The menu and the host, end to end: the host script (scripts/host) on the game's socket
// delivers purchases and answers rewarded videos while the real "MainMenu" scene runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/platform/desktop_host.h"
#include "game/platform/platform.h"
#include "game/platform/socket_host.h"
#include "game/text/text_lines.h"
#include "support/menu_scenes.h"

namespace {

namespace fs = std::filesystem;

// The host script as a child process, on a socket the game listens at.
struct ScriptHost {
  // The game must listen before the script is started, or the script could find no socket to
  // connect to. Failures are only expected here, as gtest's ASSERT macros return and cannot be
  // used in a constructor.
  explicit ScriptHost(const std::string& args) {
    EXPECT_EQ(socket.Listen(path), "");
    Platform::InstallHost(&socket);
    const std::string command = std::string(PROPWASH_SOURCE_DIR) + "/scripts/host " + path.string() + " " + args;
    pipe = popen(command.c_str(), "r");
  }
  // The platform lets go of the socket before the member is destroyed, which happens after this
  // body. pclose then blocks until the script has ended, so no child process outlives the test.
  ~ScriptHost() {
    Platform::InstallHost(nullptr);
    if (pipe) pclose(pipe);  // the script ends when the socket closes or its time is up
  }
  // The process id keeps test programs that run at the same time apart. Within one process the
  // path is the same each time, so two ScriptHosts must not be alive together.
  fs::path path = fs::temp_directory_path() / fmt::format("propwash_menu_host_{}.sock", getpid());
  SocketHost socket;
  FILE* pipe = nullptr;
};

// Frames until `done` holds, for at most five seconds of wall time.
bool FramesUntil(menu_test::World& w, const std::function<bool()>& done) {
  // The script is a separate process, so a number of frames says nothing about how far it has got,
  // and only real time can bound the wait. The steady clock is not disturbed when the system time
  // is set.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    w.Frames(1);
  }
  return true;
}

// An empty reference gives an empty string, so a missing widget shows up as a failed comparison
// and not as a crash.
std::string TextOf(const eng::Ref<eng::Text>& text) { return text ? text->text : ""; }

// One delivery must reach the balance, the dialog, the stored record and the counters in the
// header. Product 12 brings 30 gold and 30,000 funds and switches isAds off.
TEST(MenuHost, AProductDeliveredByTheHostScriptIsCreditedSavedAndShown) {
  menu_test::World w;
  w.Open("MainMenu");
  MenuControl& menu = w.Menu();
  ASSERT_EQ(w.Run("click Main/More/Store\nclick Tabs/Packs\nexpect shown Box/PacksPage\nexpect hidden Box/GoldPage\n"), "");
  const GAMESAVE before = GameData::gameSave;
  {
    // The inner block ends the host as soon as the gold has arrived, so everything checked after
    // it has to hold without a connection.
    ScriptHost host("--deliver 12 --seconds 3");
    ASSERT_TRUE(FramesUntil(w, [&] { return GameData::gameSave.diamonds == before.diamonds + 30; }));
  }
  EXPECT_EQ(GameData::gameSave.funds, before.funds + 30'000);
  EXPECT_FALSE(GameData::gameSave.isAds);
  EXPECT_EQ(TextOf(menu.dialogDesc), "30 gold and 30,000 funds added to your account.");
  EXPECT_TRUE(menu.dialog->active_self());
  // The record was stored when the delivery came, not later.
  GAMESAVE kept = GameData::gameSave;
  // Loading overwrites the global record with the stored one. It can only equal the copy taken
  // just before if the delivery had already been saved.
  ASSERT_TRUE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave, kept);
  EXPECT_EQ(menu.menuID, MenuScreen::Store);
  // The header's counters count up to the new balance.
  EXPECT_TRUE(FramesUntil(w, [&] { return menu.diamonds == kept.diamonds && menu.funds == kept.funds; }));
}

TEST(MenuHost, ARewardedVideoInTheFuelDialogAddsOneUnitAndNoFillSaysSo) {
  menu_test::World w;
  w.Open("MainMenu");
  MenuControl& menu = w.Menu();
  // Two units short of full, so the first video leaves room and gets the "added" line, while the
  // second reaches the maximum and turns the dialog to its full state.
  GameData::gameSave.fuel = GameData::maxFuel - 2;
  menu.ButtonFuel();
  {
    ScriptHost host("--reward watched --seconds 3");
    // This only sends the request. The answer comes over the socket, and frames have to run before
    // it takes effect.
    menu.ShowRewardedAd();
    ASSERT_TRUE(FramesUntil(w, [&] { return GameData::gameSave.fuel == GameData::maxFuel - 1; }));
    EXPECT_EQ(TextOf(menu.dialogDesc), menu.Line(MenuLine::VideoFuelAdded));
    menu.ShowRewardedAd();
    ASSERT_TRUE(FramesUntil(w, [&] { return GameData::gameSave.fuel == GameData::maxFuel; }));
    EXPECT_EQ(TextOf(menu.dialogDesc), menu.Line(MenuLine::VideoFuelFull));
    EXPECT_TRUE(menu.buttonDialFuelFull->active_self());
    EXPECT_FALSE(menu.buttonDialFuel->active_self());
  }
  {
    ScriptHost host("--reward nofill --seconds 3");
    menu.ShowRewardedAd();
    // Without a video no balance changes, so the dialog's text is the only thing to wait for.
    ASSERT_TRUE(FramesUntil(w, [&] { return TextOf(menu.dialogDesc) == menu.Line(MenuLine::NoVideo); }));
    EXPECT_EQ(GameData::gameSave.fuel, GameData::maxFuel);
  }
}

TEST(MenuHost, ARefillCostsFiveGoldOrIsRefused) {
  menu_test::World w;
  w.Open("MainMenu");
  MenuControl& menu = w.Menu();
  GameData::gameSave.fuel = 20;
  // One gold short of the price of 5: the fuel stays at 20 and the dialog for gold opens.
  GameData::gameSave.diamonds = 4;
  menu.ButtonRefill();
  EXPECT_EQ(GameData::gameSave.fuel, 20);
  EXPECT_EQ(TextOf(menu.dialogTitle), menu.Line(MenuLine::GoldTitle));
  EXPECT_TRUE(menu.buttonDialDiam->active_self());
  GameData::gameSave.diamonds = 5;
  // Read after the refused attempt, so the difference of 5 belongs to the successful refill alone.
  const int64_t spent = GameData::gameSave.totalGoldSpent;
  menu.ButtonRefill();
  EXPECT_EQ(GameData::gameSave.fuel, GameData::maxFuel);
  EXPECT_EQ(GameData::gameSave.diamonds, 0);
  EXPECT_EQ(GameData::gameSave.totalGoldSpent, spent + 5);
}

TEST(MenuHost, TheCloudButtonsSaveAndLoadThroughTheBuiltInHost) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("propwash_menu_cloud_{}", getpid());
  fs::create_directories(folder);
  DesktopHost host;
  host.SetCloudFolder(folder);
  Platform::InstallHost(&host);
  {
    // The inner block destroys the menu first. Only then is the host uninstalled and its folder
    // removed, so the scene never outlives what it talks to.
    menu_test::World w;
    w.Open("MainMenu");
    MenuControl& menu = w.Menu();
    GameData::gameSave.diamonds = 1234;
    menu.ButtonCloudSave();
    // The busy line must be there at once, before any frame has run. The outcome replaces it
    // within the next two frames.
    EXPECT_EQ(TextOf(menu.textCloud), menu.Line(MenuLine::CloudBusy));
    w.Frames(2);
    EXPECT_EQ(TextOf(menu.textCloud), menu.Line(MenuLine::CloudSaved));
    // Changed after saving, so the 1234 found at the end can only have come out of the cloud copy.
    GameData::gameSave.diamonds = 1;
    menu.ButtonCloudLoad();
    w.Frames(2);
    EXPECT_EQ(TextOf(menu.textCloud), menu.Line(MenuLine::CloudLoaded));
    EXPECT_EQ(GameData::gameSave.diamonds, 1234);
  }
  Platform::InstallHost(nullptr);
  fs::remove_all(folder);
}

}  // namespace

TEST(MenuHost, TheStoresBuyButtonsBuyFromTheBuiltInHostAndBackLeavesTheStore) {
  menu_test::World w;
  w.Open("MainMenu");
  MenuControl& menu = w.Menu();
  const int64_t funds = GameData::gameSave.funds;
  // No host is installed by this test, so the purchase goes to the built-in one, and a short wait
  // is enough for the answer.
  ASSERT_EQ(w.Run("click Main/More/Store\nclick Tabs/Funds\nclick Product7/Buy\nwait 3\n"), "");
  EXPECT_EQ(GameData::gameSave.funds, funds + 50'000);
  EXPECT_EQ(TextOf(menu.dialogDesc), "50,000 funds added to your account.");
  ASSERT_EQ(w.Run("expect shown Dialog/Box/OKButtons\nclick OKButtons/OK\nexpect hidden Dialog/Box\nkey Cancel\n"
                  "expect menuID 0\n"),
            "");
}
