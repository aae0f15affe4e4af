// The menu's way to a flight with the game's assets, headless: the mission list and its gold
// unlock, the hangar's purchases and its upgrade view across the clock, the start that pays and
// hands over the launch, and the replay button that is offered only for the stored flight.
#include <gtest/gtest.h>

#include "engine/storage/clock.h"
#include "engine/storage/temp_folder.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/data/mission_file.h"
#include "game/data/replay_pair.h"
#include "game/flight/ai/pilots.h"
#include "game/menu/menu_control.h"
#include "game/platform/platform.h"
#include "support/menu_scenes.h"

namespace {

using menu_test::World;
// All times here are in the clock's ticks, so a count of minutes is multiplied by this before it
// is added to the clock or taken from it.
constexpr int64_t kMinute = eng::kTicksPerMinute;
// A fixed starting moment keeps every timer text in these tests exact: how far a delivery has come
// depends on clock.advance and not on when the test runs.
constexpr int64_t kNow = 638'000'000'000'000'000LL;

// The clock and the data folder the menu reads, for one test.
class EconomyScene : public ::testing::Test {
 protected:
  // Both the clock and the data folder are process-wide settings, so the old folder is remembered
  // here and TearDown puts it back for whatever test runs next.
  void SetUp() override {
    eng::set_utc_clock(&clock);
    kept_ = Platform::Shell().dataFolder;
    Platform::Shell().dataFolder = folder.path();
  }
  // gtest calls this before the fixture's members are destroyed, so the global pointer to the
  // clock is cleared while the clock still exists. Leaving it set would make the next reader
  // follow a dangling pointer.
  void TearDown() override {
    Platform::Shell().dataFolder = kept_;
    eng::set_utc_clock(nullptr);
  }
  // This is a reference to the global record, not a copy: what a test writes through it is what
  // the menu works with at its next step. The tests change it after the scene is open.
  GAMESAVE& save() { return GameData::gameSave; }

  eng::ManualClock clock{kNow};
  eng::test::TempFolder folder;

 private:
  std::filesystem::path kept_;
};

// Finds the text of the first object whose full path ends in the given one. The match is on
// characters, so a short path can also hit a longer name with the same ending. An object that
// matches but has no Text is passed over. When nothing is found the result names the path, so the
// failed comparison shows what was looked for.
std::string TextOf(World& w, const std::string& path) {
  for (eng::GameObject* go : w.scene().find_objects_of_type<eng::GameObject>(true)) {
    std::string p = go->name;
    // The path grows from the leaf upwards, each parent being put in front: "Title", then
    // "Current/Title", then "Carousel/Current/Title".
    for (const eng::Transform* t = go->transform().parent(); t; t = t->parent()) p = t->game_object().name + "/" + p;
    // The size check must come first. For a path longer than p the unsigned subtraction would wrap
    // round and compare would throw out_of_range.
    if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0)
      if (auto* text = go->get_component<eng::Text>()) return text->text;
  }
  return "<no " + path + ">";
}

// Follows missionState through its values: -1 is locked and 0 is open. The unlock is tried once
// with too little gold and once with enough, and then the ends of the list and its dots are
// checked.
TEST_F(EconomyScene, TheMissionListPagesAndALockedMissionOpensForGold) {
  World w;
  w.Open("MainMenu");
  // Run gives back an empty string when the whole script went through, so comparing with "" stops
  // the test at the first step that failed and prints its message.
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\nexpect menuID 10\nexpect shown Missions/Open/Fly\n"), "");
  EXPECT_EQ(TextOf(w, "Carousel/Current/Title"), "Mission 1");
  ASSERT_EQ(w.Run("click Missions/Next\nwait 60\nexpect shown Missions/Locked/Unlock\nexpect hidden Missions/Open\n"), "");
  EXPECT_EQ(w.Menu().missionID[0], 1);
  EXPECT_EQ(TextOf(w, "Carousel/Current/Title"), "Mission 2") << "the page slid in";
  EXPECT_EQ(TextOf(w, "Missions/Locked/Gold"), "10");

  // The price shown is 10, so 9 is one short: the dialog for gold comes up, and after Cancel both
  // the balance and the lock must be as before.
  save().diamonds = 9;
  ASSERT_EQ(w.Run("click Locked/Unlock\nexpect shown Dialog/Box/GoldButtons\nclick GoldButtons/Cancel\n"), "");
  EXPECT_EQ(save().diamonds, 9);
  EXPECT_EQ(save().campaignSave[0].missionState[1], -1);
  save().diamonds = 25;
  ASSERT_EQ(w.Run("click Locked/Unlock\nexpect shown Missions/Open/Fly\n"), "");
  // 25 - 10 = 15. The same 10 must also turn up in totalGoldSpent, which the refused attempt left
  // at nothing.
  EXPECT_EQ(save().diamonds, 15);
  EXPECT_EQ(save().totalGoldSpent, 10);
  EXPECT_EQ(save().campaignSave[0].missionState[1], 0);
  // The list stands on mission 1, so the first click leads to mission 0 and the second has nowhere
  // to go. It must neither wrap to the last mission nor make the index negative.
  ASSERT_EQ(w.Run("click Missions/Previous\nclick Missions/Previous\nwait 60\n"), "");
  EXPECT_EQ(w.Menu().missionID[0], 0) << "the first mission is the first";
  // Back from the hangar (whose dots replace the list's) the list has its dots again.
  ASSERT_EQ(w.Run("click Missions/Open/Fly\nexpect menuID 11\nkey Cancel\nexpect menuID 10\n"), "");
  // Asserted and not just expected, because dots[1] is indexed right below.
  ASSERT_EQ(w.Menu().dots.size(), 10u);
  EXPECT_TRUE(w.Menu().dots[1]->game_object().active_in_hierarchy());
  EXPECT_EQ(w.Menu().dots[1]->color, w.Menu().dotSprite[1]) << "mission 1, opened with gold";
}

// Takes plane 0 from NotOwned through Delivering to Owned. The price is taken when the purchase is
// confirmed, the plane arrives only after the clock has moved on, and only then is the upgrade
// view offered.
TEST_F(EconomyScene, APlaneIsBoughtDeliveredAcrossTheClockAndUpgraded) {
  World w;
  w.Open("MainMenu");
  save().funds = 30'000;
  save().diamonds = 100;
  ASSERT_EQ(w.Run("click Main/Fly/Hangar\nexpect menuID 4\nexpect shown Plane/Buy/BuyButton\n"), "");
  ASSERT_EQ(w.Menu().planeID, 0);
  // Too little money: refused, nothing spent.
  save().funds = 19'999;
  // The price is 20,000, as the fall from 30,000 to 10,000 further down shows, so 19,999 is
  // refused for a single missing unit.
  ASSERT_EQ(w.Run("click Plane/Buy/BuyButton\nexpect shown Dialog/Box/FundsButtons\nclick FundsButtons/Cancel\n"), "");
  EXPECT_EQ(save().funds, 19'999);
  EXPECT_EQ(save().planeSave[0].state, PlaneState::NotOwned);
  // Bought: 3 minutes' delivery.
  save().funds = 30'000;
  // A full tank leaves another question alone.
  ASSERT_EQ(w.Run("click Plane/Buy/BuyButton\nwait 31\nexpect hidden Dialog/Box/FuelFullButtons\n"), "");
  // rfind with position 0 can only match at the very start, so this asks whether the text begins
  // with these words and leaves the rest of it free.
  EXPECT_EQ(TextOf(w, "Dialog/Box/Desc").rfind("Your new plane", 0), 0u);
  ASSERT_EQ(w.Run("click BuyButtons/Yes\nexpect shown Plane/Finish/FinishButton\n"), "");
  EXPECT_EQ(save().funds, 10'000);
  EXPECT_EQ(save().planeSave[0].state, PlaneState::Delivering);
  // A wait of 31 outlasts one round of the record's frameCount, which starts again after 30 steps.
  // The manual clock stands still meanwhile, so the full three minutes are still shown.
  ASSERT_EQ(w.Run("wait 31\n"), "");
  EXPECT_EQ(TextOf(w, "Plane/Finish/Time"), "Delivery in 00:03:00");
  EXPECT_EQ(TextOf(w, "Plane/Finish/Gold"), "2");
  // One tick more than the delivery takes, so the timer is over whether its end is counted as
  // inside or outside. Moving the clock does not deliver the plane by itself: the menu has to run
  // for that, which the next wait sees to.
  clock.advance(3 * kMinute + 1);
  ASSERT_EQ(w.Run("wait 31\nexpect shown Plane/Upgrade/UpgradeButton\n"), "") << "the timer pass delivered it";
  EXPECT_EQ(save().planeSave[0].state, PlaneState::Owned);
  EXPECT_EQ(save().funds, 10'000) << "delivered once, paid once";

  // The upgrade view: a funds stage runs for a minute and gold finishes it.
  ASSERT_EQ(w.Run("click Plane/Upgrade/UpgradeButton\nexpect menuID 42\nexpect shown Upgrades/Engine/Buy\n"
                  "click Upgrades/Engine/Buy\nexpect shown Upgrades/Engine/Fin\nexpect shown Upgrades/Agility/Buy\nwait 31\n"),
            "");
  // The first engine stage costs 2,000: 10,000 - 2,000 = 8,000. The script above also checked that
  // agility can still be bought while the engine is being worked on.
  EXPECT_EQ(save().funds, 8'000);
  EXPECT_EQ(TextOf(w, "Upgrades/Engine/Time"), "Upgrading: 00:01:00");
  ASSERT_EQ(w.Run("click Upgrades/Engine/Fin\nexpect shown Upgrades/Engine/Buy\n"), "");
  EXPECT_EQ(save().planeSave[0].upgradeStage[0], 1);
  // Finishing the stage early took 2 of the 100 gold. The delivery, which also had a gold price,
  // was waited for and cost none.
  EXPECT_EQ(save().diamonds, 98);
  EXPECT_EQ(TextOf(w, "Upgrades/Total"), "1/20");
  ASSERT_EQ(w.Run("key Cancel\nexpect menuID 4\nexpect shown Plane/Upgrade\n"), "");
}

// Goes through the start with too little fuel, with fuel that returns while the dialog is open,
// and with enough. Only the last may count as a mission start, and it must leave the same launch
// in the key store and in the mission file.
TEST_F(EconomyScene, TheStartPaysHandsOverTheLaunchAndKeepsIt) {
  World w;
  w.Open("MainMenu");
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\nclick Missions/Open/Fly\nexpect menuID 11\n"
                  "expect shown Plane/Training/StartButton\nexpect shown Plane/Info\n"),
            "");
  // No click chose a plane: the training mission brings plane 4 with it.
  EXPECT_EQ(w.Menu().planeID, 4);
  // The mission takes 2 units, as the later drop from 150 to 148 shows, so 1 is just too little.
  save().fuel = 1;
  ASSERT_EQ(w.Run("click Training/StartButton\nexpect shown Dialog/Box/FuelButtons\nexpect shown Dialog/Box/Time\n"
                  "click FuelButtons/Refill\nclick FuelButtons/Cancel\n"),
            "");
  EXPECT_EQ(save().fuel, 1) << "the refill comes with the store";
  EXPECT_EQ(save().missionStarts, 0);
  // Fuel that comes back while the fuel dialog is up turns it to its full state.
  ASSERT_EQ(w.Run("click Training/StartButton\nexpect shown Dialog/Box/FuelButtons\n"), "");
  // A thousand minutes in the past is far more than it takes to fill the tank, so this also checks
  // that the returned fuel stops at the maximum of 200.
  save().fuelTime = kNow - 1000 * kMinute;
  ASSERT_EQ(w.Run("wait 31\nexpect shown Dialog/Box/FuelFullButtons\nexpect hidden Dialog/Box/FuelButtons\n"
                  "expect hidden Dialog/Box/Time\nclick FuelFullButtons/OK\n"),
            "");
  EXPECT_EQ(save().fuel, 200);
  save().fuel = 150;
  // Each entry is the stage of one figure. Figure takes plane, figure and stage, so figure 3 at
  // stage 2 is expected below as Figure(4, 3, 2), and figure 0 at stage 1 as Figure(4, 0, 1).
  save().planeSave[4].upgradeStage = {1, 0, 0, 2};
  ASSERT_EQ(w.Run("click Training/StartButton\n"), "");
  EXPECT_EQ(save().fuel, 148);
  EXPECT_EQ(save().missionStarts, 1);
  // The fallback of -1 differs from each value expected here, so a key that was not written fails
  // the check and cannot pass as a stored 0.
  EXPECT_EQ(w.store->get_int("GameMode", -1), 0);
  EXPECT_EQ(w.store->get_int("PlaneID", -1), 4);
  EXPECT_EQ(w.store->get_int("Replay", -1), 0);
  EXPECT_EQ(w.store->get_int("SecWeapon", -1), GameData::campaignData[0].missionData[0].sec_weapon);
  EXPECT_FLOAT_EQ(w.store->get_float("playerSpec3", -1), GameData::Figure(4, 3, 2)) << "the flight gets the stages";
  // The file is read back through the game's own reader, and its error is asserted to be empty
  // before any field is trusted.
  const MissionRead kept = ReadMissionFile(folder / kMissionFileName);
  ASSERT_EQ(kept.error, "");
  EXPECT_EQ(kept.mission.planeID, 4);
  EXPECT_FLOAT_EQ(kept.mission.playerSpec[0], GameData::Figure(4, 0, 1));
  // The start has only begun the fade. The flight's scene is not loaded yet, so the menu can still
  // be examined below.
  EXPECT_EQ(w.Menu().fadeDir, FadeDir::Launching);
  EXPECT_EQ(w.store->get_int(kReplayPairedKey, -1), 0) << "the stored replay is not this flight's";
  // The header counts towards the record a unit a frame.
  const int shown = w.Menu().fuel;
  // Without a gap between the displayed number and the record's 148 the next frame would have
  // nothing to count, and the check of shown - 1 would be wrong.
  ASSERT_GT(shown, 148);
  w.Frames(1);
  EXPECT_EQ(TextOf(w, "Counters/Fuel/Value"), std::to_string(shown - 1) + "/200");
}

// The refusal has to come before anything is paid, so fuel and missionStarts keep their values,
// and the required value is marked in red in the plane's information.
TEST_F(EconomyScene, ACampaignRefusesAPlaneBelowTheMissionsValue) {
  World w;
  w.Open("MainMenu");
  save().planeSave[0].state = PlaneState::Owned;
  save().campaignSave[1].missionState[1] = 0;  // asks for 18; plane 0 is worth 16
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Campaign1/Fly\nexpect menuID 10\n"), "");
  // No page was turned, so the list opened at mission 1, the one unlocked above, by itself.
  ASSERT_EQ(w.Menu().missionID[1], 1);
  ASSERT_EQ(w.Run("click Missions/Open/Fly\nexpect shown Plane/Start/StartButton\nclick Start/StartButton\n"
                  "expect shown Dialog/Box/OKButtons\n"),
            "");
  EXPECT_EQ(save().fuel, 200);
  EXPECT_EQ(save().missionStarts, 0);
  EXPECT_NE(TextOf(w, "Plane/Info/NeedPV").find("<color=red>"), std::string::npos);
}

// A replay may only be played with the launch it was flown with. The cases vary the launch file
// and the paired key, and both must be right for the button to show and for LoadMission to act.
TEST_F(EconomyScene, TheReplayIsOfferedOnlyForTheFlightItBelongsTo) {
  auto launch = [] {
    MissionFile m;
    m.planeID = 4;
    m.playerSpec = {0.3f, 0.3f, 0.3f, 0.3f};
    return m;
  };
  // Written once for all cases, so a missing replay file can never be the reason why one of them
  // is not offered.
  eng::test::spit(folder / "Replay.dat", std::string(4, '\0'));
  struct Case {
    const char* name;
    std::string missionFile;  // bytes; empty: none
    int paired;
    bool offered;
  };
  const std::vector<uint8_t> good = EncodeMission(launch());
  const Case cases[] = {
      {"the pair of one flight", {good.begin(), good.end()}, 1, true},
      {"a later flight's launch", {good.begin(), good.end()}, 0, false},
      {"a truncated launch", std::string(good.begin(), good.begin() + 40), 1, false},
      {"no launch file", "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is shared by all the cases, so the file of the one before has to go, or "no
    // launch file" would find it. Removing a file that is not there is no error.
    std::filesystem::remove(folder / kMissionFileName);
    if (!c.missionFile.empty()) eng::test::spit(folder / kMissionFileName, c.missionFile);
    World w;
    // The keys are set before the scene is opened, so the menu finds them in place when it starts.
    w.store->set_int(kReplayPairedKey, c.paired);
    w.store->set_int("GameMode", 1);  // a later flight's keys
    w.Open("MainMenu");
    EXPECT_EQ(w.Run(c.offered ? "expect shown Main/Fly/Replay\n" : "expect hidden Main/Fly/Replay\n"), "");
    // Called directly because a hidden button cannot be clicked: LoadMission has to refuse an
    // unpaired launch itself and not rely on the button being out of sight.
    w.Menu().LoadMission();
    EXPECT_EQ(w.store->get_int("Replay", 0), c.offered ? 1 : 0);
    EXPECT_EQ(w.store->get_int("GameMode", -1), c.offered ? 0 : 1) << "the launch comes from Mission.dat";
    EXPECT_EQ(w.Menu().fadeDir == FadeDir::Launching, c.offered);
  }
}

// Dragging to the left by 300 goes on to the next scene and dragging to the right by as much comes
// back. The chosen map and sky must still hold once the hangar is open.
TEST_F(EconomyScene, TheSceneScrollerTurnsAPageAFlickAndOpenSceneLeadsToTheHangar) {
  World w;
  w.Open("MainMenu");
  ASSERT_EQ(w.Run("click Main/Fly/Survival\nexpect menuID 2\nwait 60\nexpect shown Scenes/Open/Select\n"), "");
  EXPECT_EQ(w.Menu().mapID, 0);
  ASSERT_EQ(w.Run("drag Scenes/Scroller -300 0 4\nwait 60\nexpect shown Scenes/Locked\n"), "");
  EXPECT_EQ(w.Menu().mapID, 1) << "one flick, one page, however far it was thrown";
  ASSERT_EQ(w.Run("drag Scenes/Scroller 300 0 4\nwait 60\nexpect shown Scenes/Open/Select\n"), "");
  EXPECT_EQ(w.Menu().mapID, 0);
  ASSERT_EQ(w.Run("click Sky/Night\nexpect shown Sky/Night/Mark\nexpect hidden Sky/Day/Mark\n"
                  "click Scenes/Open/Select\nexpect menuID 21\n"),
            "");
  EXPECT_EQ(w.Menu().skyID, 2);
  EXPECT_EQ(w.Menu().hangerPlanes.size(), 11u);
  EXPECT_EQ(w.Menu().gameMode, 10);
}

// From a new player's record: training mission 0 in plane 4, flown by the autopilot, finished,
// and back on the mission list with the new state.
TEST_F(EconomyScene, TheWholeLoopFromMenuToFlightAndBack) {
  World w;
  // Installed before the mission is started, since the "fly" step of the script leaves the flight
  // to the autopilot.
  pilot::InstallPilotRoutines();
  w.Open("MainMenu");
  // A copy, so the cost and the reward can be checked as differences from the state before the
  // flight.
  const GAMESAVE before = save();
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\nclick Missions/Open/Fly\n"
                  "click Plane/Training/StartButton\nscene Mission 1000\nfly\nclick Finish\nscene MainMenu 1000\n"
                  "wait 2\nexpect menuID 10\n",
                  40000),
            "");
  EXPECT_EQ(save().fuel, before.fuel - GameData::campaignData[0].missionData[0].fuel);
  EXPECT_EQ(save().missionStarts, 1);
  EXPECT_EQ(save().missionCompletes, 1);
  // State 1 means completed, where 0 is merely open: mission 0 has gone on to 1, and mission 1 has
  // moved from locked to 0.
  EXPECT_EQ(save().campaignSave[0].missionState[0], 1);
  EXPECT_EQ(save().campaignSave[0].missionState[1], 0) << "the next mission opened";
  EXPECT_EQ(save().funds, before.funds + GameData::campaignData[0].missionData[0].rewardFund);
  // Starting a mission sets this key to 0, because the replay on disk then belongs to an older
  // flight. It is 1 again only now that this flight has stored its own.
  EXPECT_EQ(w.store->get_int(kReplayPairedKey, -1), 1) << "the flight kept its replay beside its launch";
  EXPECT_EQ(ReadMissionFile(folder / kMissionFileName).mission.planeID, 4);
  EXPECT_TRUE(std::filesystem::exists(folder / "Replay.dat"));
}

}  // namespace
