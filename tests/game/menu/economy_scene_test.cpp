// The menu's way to a flight with the game's assets, headless: the mission list and its gold
// unlock, the hangar's purchases and its upgrade view across the clock, the start that pays and
// hands over the launch, the replay button that is offered only for the stored flight, and the
// reward sequence on the mission list after a first completion.
#include <gtest/gtest.h>

#include "engine/storage/clock.h"
#include "engine/storage/temp_folder.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/data/mission_file.h"
#include "game/data/replay_pair.h"
#include "game/flight/ai/pilots.h"
#include "game/menu/menu_control.h"
#include "game/menu/reward_sequence.h"
#include "game/platform/platform.h"
#include "support/menu_scenes.h"

namespace {

using menu_test::World;
constexpr int64_t kMinute = eng::kTicksPerMinute;
constexpr int64_t kNow = 638'000'000'000'000'000LL;

// The clock and the data folder the menu reads, for one test.
class EconomyScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_utc_clock(&clock);
    kept_ = Platform::Shell().dataFolder;
    Platform::Shell().dataFolder = folder.path();
  }
  void TearDown() override {
    Platform::Shell().dataFolder = kept_;
    eng::set_utc_clock(nullptr);
  }
  GAMESAVE& save() { return GameData::gameSave; }

  eng::ManualClock clock{kNow};
  eng::test::TempFolder folder;

 private:
  std::filesystem::path kept_;
};

std::string TextOf(World& w, const std::string& path) {
  for (eng::GameObject* go : w.scene().find_objects_of_type<eng::GameObject>(true)) {
    std::string p = go->name;
    for (const eng::Transform* t = go->transform().parent(); t; t = t->parent()) p = t->game_object().name + "/" + p;
    if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0)
      if (auto* text = go->get_component<eng::Text>()) return text->text;
  }
  return "<no " + path + ">";
}

eng::GameObject* ObjectAt(World& w, const std::string& path) {
  for (eng::GameObject* go : w.scene().find_objects_of_type<eng::GameObject>(true)) {
    std::string p = go->name;
    for (const eng::Transform* t = go->transform().parent(); t; t = t->parent()) p = t->game_object().name + "/" + p;
    if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0) return go;
  }
  return nullptr;
}

float HeightOf(World& w, const std::string& path) {
  eng::GameObject* go = ObjectAt(w, path);
  auto* rect = go ? dynamic_cast<eng::RectTransform*>(&go->transform()) : nullptr;
  return rect ? rect->anchored_position().y : -1e9f;
}

TEST_F(EconomyScene, TheMissionListPagesAndALockedMissionOpensForGold) {
  World w;
  w.Open("MainMenu");
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\nexpect menuID 10\nexpect shown Missions/Open/Fly\n"), "");
  EXPECT_EQ(TextOf(w, "Carousel/Current/Title"), "Mission 1");
  ASSERT_EQ(w.Run("click Missions/Next\nwait 60\nexpect shown Missions/Locked/Unlock\nexpect hidden Missions/Open\n"), "");
  EXPECT_EQ(w.Menu().missionID[0], 1);
  EXPECT_EQ(TextOf(w, "Carousel/Current/Title"), "Mission 2") << "the page slid in";
  EXPECT_EQ(TextOf(w, "Missions/Locked/Gold"), "10");

  save().diamonds = 9;
  ASSERT_EQ(w.Run("click Locked/Unlock\nexpect shown Dialog/Box/GoldButtons\nclick GoldButtons/Cancel\n"), "");
  EXPECT_EQ(save().diamonds, 9);
  EXPECT_EQ(save().campaignSave[0].missionState[1], -1);
  save().diamonds = 25;
  ASSERT_EQ(w.Run("click Locked/Unlock\nexpect shown Missions/Open/Fly\n"), "");
  EXPECT_EQ(save().diamonds, 15);
  EXPECT_EQ(save().totalGoldSpent, 10);
  EXPECT_EQ(save().campaignSave[0].missionState[1], 0);
  ASSERT_EQ(w.Run("click Missions/Previous\nclick Missions/Previous\nwait 60\n"), "");
  EXPECT_EQ(w.Menu().missionID[0], 0) << "the first mission is the first";
  // Back from the hangar (whose dots replace the list's) the list has its dots again.
  ASSERT_EQ(w.Run("click Missions/Open/Fly\nexpect menuID 11\nkey Cancel\nexpect menuID 10\n"), "");
  ASSERT_EQ(w.Menu().dots.size(), 10u);
  EXPECT_TRUE(w.Menu().dots[1]->game_object().active_in_hierarchy());
  EXPECT_EQ(w.Menu().dots[1]->color, w.Menu().dotSprite[1]) << "mission 1, opened with gold";
}

TEST_F(EconomyScene, APlaneIsBoughtDeliveredAcrossTheClockAndUpgraded) {
  World w;
  w.Open("MainMenu");
  save().funds = 30'000;
  save().diamonds = 100;
  ASSERT_EQ(w.Run("click Main/Fly/Hangar\nexpect menuID 4\nexpect shown Plane/Buy/BuyButton\n"), "");
  ASSERT_EQ(w.Menu().planeID, 0);
  // Too little money: refused, nothing spent.
  save().funds = 19'999;
  ASSERT_EQ(w.Run("click Plane/Buy/BuyButton\nexpect shown Dialog/Box/FundsButtons\nclick FundsButtons/Cancel\n"), "");
  EXPECT_EQ(save().funds, 19'999);
  EXPECT_EQ(save().planeSave[0].state, PlaneState::NotOwned);
  // Bought: 3 minutes' delivery.
  save().funds = 30'000;
  // A full tank leaves another question alone.
  ASSERT_EQ(w.Run("click Plane/Buy/BuyButton\nwait 31\nexpect hidden Dialog/Box/FuelFullButtons\n"), "");
  EXPECT_EQ(TextOf(w, "Dialog/Box/Desc").rfind("Your new plane", 0), 0u);
  ASSERT_EQ(w.Run("click BuyButtons/Yes\nexpect shown Plane/Finish/FinishButton\n"), "");
  EXPECT_EQ(save().funds, 10'000);
  EXPECT_EQ(save().planeSave[0].state, PlaneState::Delivering);
  ASSERT_EQ(w.Run("wait 31\n"), "");
  EXPECT_EQ(TextOf(w, "Plane/Finish/Time"), "Delivery in 00:03:00");
  EXPECT_EQ(TextOf(w, "Plane/Finish/Gold"), "2");
  clock.advance(3 * kMinute + 1);
  ASSERT_EQ(w.Run("wait 31\nexpect shown Plane/Upgrade/UpgradeButton\n"), "") << "the timer pass delivered it";
  EXPECT_EQ(save().planeSave[0].state, PlaneState::Owned);
  EXPECT_EQ(save().funds, 10'000) << "delivered once, paid once";

  // The upgrade view: a funds stage runs for a minute and gold finishes it.
  ASSERT_EQ(w.Run("click Plane/Upgrade/UpgradeButton\nexpect menuID 42\nexpect shown Upgrades/Engine/Buy\n"
                  "click Upgrades/Engine/Buy\nexpect shown Upgrades/Engine/Fin\nexpect shown Upgrades/Agility/Buy\nwait 31\n"),
            "");
  EXPECT_EQ(save().funds, 8'000);
  EXPECT_EQ(TextOf(w, "Upgrades/Engine/Time"), "Upgrading: 00:01:00");
  ASSERT_EQ(w.Run("click Upgrades/Engine/Fin\nexpect shown Upgrades/Engine/Buy\n"), "");
  EXPECT_EQ(save().planeSave[0].upgradeStage[0], 1);
  EXPECT_EQ(save().diamonds, 98);
  EXPECT_EQ(TextOf(w, "Upgrades/Total"), "1/20");
  ASSERT_EQ(w.Run("key Cancel\nexpect menuID 4\nexpect shown Plane/Upgrade\n"), "");
}

TEST_F(EconomyScene, TheStartPaysHandsOverTheLaunchAndKeepsIt) {
  World w;
  w.Open("MainMenu");
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\nclick Missions/Open/Fly\nexpect menuID 11\n"
                  "expect shown Plane/Training/StartButton\nexpect shown Plane/Info\n"),
            "");
  EXPECT_EQ(w.Menu().planeID, 4);
  save().fuel = 1;
  const auto gold = save().diamonds;
  ASSERT_EQ(w.Run("click Training/StartButton\nexpect shown Dialog/Box/FuelButtons\nexpect shown Dialog/Box/Time\n"
                  "click FuelButtons/Refill\nexpect shown Dialog/Box/FuelFullButtons\nclick FuelFullButtons/OK\n"),
            "");
  EXPECT_EQ(save().fuel, 200) << "the refill fills the tank for gold";
  EXPECT_EQ(save().diamonds, gold - 5);
  EXPECT_EQ(save().missionStarts, 0) << "a refill does not start the flight";
  save().fuel = 1;
  // Fuel that comes back while the fuel dialog is up turns it to its full state.
  ASSERT_EQ(w.Run("click Training/StartButton\nexpect shown Dialog/Box/FuelButtons\n"), "");
  save().fuelTime = kNow - 1000 * kMinute;
  ASSERT_EQ(w.Run("wait 31\nexpect shown Dialog/Box/FuelFullButtons\nexpect hidden Dialog/Box/FuelButtons\n"
                  "expect hidden Dialog/Box/Time\nclick FuelFullButtons/OK\n"),
            "");
  EXPECT_EQ(save().fuel, 200);
  save().fuel = 150;
  save().planeSave[4].upgradeStage = {1, 0, 0, 2};
  ASSERT_EQ(w.Run("click Training/StartButton\n"), "");
  EXPECT_EQ(save().fuel, 148);
  EXPECT_EQ(save().missionStarts, 1);
  EXPECT_EQ(w.store->get_int("GameMode", -1), 0);
  EXPECT_EQ(w.store->get_int("PlaneID", -1), 4);
  EXPECT_EQ(w.store->get_int("Replay", -1), 0);
  EXPECT_EQ(w.store->get_int("SecWeapon", -1), GameData::campaignData[0].missionData[0].sec_weapon);
  EXPECT_FLOAT_EQ(w.store->get_float("playerSpec3", -1), GameData::Figure(4, 3, 2)) << "the flight gets the stages";
  const MissionRead kept = ReadMissionFile(folder / kMissionFileName);
  ASSERT_EQ(kept.error, "");
  EXPECT_EQ(kept.mission.planeID, 4);
  EXPECT_FLOAT_EQ(kept.mission.playerSpec[0], GameData::Figure(4, 0, 1));
  EXPECT_EQ(w.Menu().fadeDir, FadeDir::Launching);
  EXPECT_EQ(w.store->get_int(kReplayPairedKey, -1), 0) << "the stored replay is not this flight's";
  // The header counts towards the record a unit a frame.
  const int shown = w.Menu().fuel;
  ASSERT_GT(shown, 148);
  w.Frames(1);
  EXPECT_EQ(TextOf(w, "Counters/Fuel/Value"), std::to_string(shown - 1) + "/200");
}

TEST_F(EconomyScene, ACampaignRefusesAPlaneBelowTheMissionsValue) {
  World w;
  w.Open("MainMenu");
  save().planeSave[0].state = PlaneState::Owned;
  save().campaignSave[1].missionState[1] = 0;  // asks for 18; plane 0 is worth 16
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Campaign1/Fly\nexpect menuID 10\n"), "");
  ASSERT_EQ(w.Menu().missionID[1], 1);
  ASSERT_EQ(w.Run("click Missions/Open/Fly\nexpect shown Plane/Start/StartButton\nclick Start/StartButton\n"
                  "expect shown Dialog/Box/OKButtons\n"),
            "");
  EXPECT_EQ(save().fuel, 200);
  EXPECT_EQ(save().missionStarts, 0);
  EXPECT_NE(TextOf(w, "Plane/Info/NeedPV").find("<color=red>"), std::string::npos);
}

TEST_F(EconomyScene, TheReplayIsOfferedOnlyForTheFlightItBelongsTo) {
  auto launch = [] {
    MissionFile m;
    m.planeID = 4;
    m.playerSpec = {0.3f, 0.3f, 0.3f, 0.3f};
    return m;
  };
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
    std::filesystem::remove(folder / kMissionFileName);
    if (!c.missionFile.empty()) eng::test::spit(folder / kMissionFileName, c.missionFile);
    World w;
    w.store->set_int(kReplayPairedKey, c.paired);
    w.store->set_int("GameMode", 1);  // a later flight's keys
    w.Open("MainMenu");
    EXPECT_EQ(w.Run(c.offered ? "expect shown Main/Fly/Replay\n" : "expect hidden Main/Fly/Replay\n"), "");
    w.Menu().LoadMission();
    EXPECT_EQ(w.store->get_int("Replay", 0), c.offered ? 1 : 0);
    EXPECT_EQ(w.store->get_int("GameMode", -1), c.offered ? 0 : 1) << "the launch comes from Mission.dat";
    EXPECT_EQ(w.Menu().fadeDir == FadeDir::Launching, c.offered);
  }
}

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
  pilot::InstallPilotRoutines();
  w.Open("MainMenu");
  const GAMESAVE before = save();
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\nclick Missions/Open/Fly\n"
                  "click Plane/Training/StartButton\nscene Mission 1000\nfly\nclick Finish\nscene MainMenu 1000\n"
                  "wait 2\nexpect menuID 10\n",
                  40000),
            "");
  EXPECT_EQ(save().fuel, before.fuel - GameData::campaignData[0].missionData[0].fuel);
  EXPECT_EQ(save().missionStarts, 1);
  EXPECT_EQ(save().missionCompletes, 1);
  EXPECT_EQ(save().campaignSave[0].missionState[0], 1);
  EXPECT_EQ(save().campaignSave[0].missionState[1], 0) << "the next mission opened";
  EXPECT_EQ(save().funds, before.funds + GameData::campaignData[0].missionData[0].rewardFund);
  EXPECT_EQ(w.store->get_int(kReplayPairedKey, -1), 1) << "the flight kept its replay beside its launch";
  EXPECT_EQ(ReadMissionFile(folder / kMissionFileName).mission.planeID, 4);
  EXPECT_TRUE(std::filesystem::exists(folder / "Replay.dat"));
}

// The header's fuel counter opens the fuel dialog on any screen: refill and video while the tank
// has room, the time to the next unit; the full tank's acknowledgement when it has none.
TEST_F(EconomyScene, TheHeadersFuelCounterOpensTheFuelDialog) {
  World w;
  w.Open("MainMenu");
  save().fuel = 150;
  save().fuelTime = kNow + 3 * kMinute;
  ASSERT_EQ(w.Run("click Header/Counters/Fuel\nexpect shown Dialog/Box/FuelButtons\nexpect shown Dialog/Box/Time\n"
                  "expect hidden Dialog/Box/FuelFullButtons\nclick FuelButtons/Cancel\nexpect hidden Dialog/Box\n"
                  "click Main/Fly/Campaigns\nclick Header/Counters/Fuel\nexpect shown Dialog/Box/FuelButtons\n"
                  "click FuelButtons/Refill\nexpect shown Dialog/Box/FuelFullButtons\nclick FuelFullButtons/OK\n"
                  "expect menuID 1\nclick Header/Counters/Fuel\nexpect shown Dialog/Box/FuelFullButtons\n"
                  "expect hidden Dialog/Box/FuelButtons\nexpect hidden Dialog/Box/Time\n"),
            "");
  EXPECT_EQ(save().fuel, 200);
}

// A first completion waiting on the mission list ("MissionPassed" 1, the list opened on the
// mission flown): the stamp, the milestone the campaign's count of completed missions reaches,
// then the list moves on to the next mission and the key is cleared.
struct RewardCase {
  const char* name;
  int campaign;
  int completed;           // missions 0 .. completed-1 done, the last just flown
  const char* dialogSet;   // the milestone's dialog set, or "" for none
  const char* closeButton;
  int64_t gold;            // gold the milestone adds
  int scene;               // the scene it unlocks, or -1
};

class RewardSequenceScene : public EconomyScene, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardSequenceScene, StampsTheMilestoneAndMovesOnToTheNextMission) {
  const RewardCase& c = GetParam();
  World w;
  w.Open("MainMenu");
  // Where the slid panels stand on an ordinary opening of the list.
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\nexpect menuID 10\nwait 2\n"), "");
  const float percentY = HeightOf(w, "Missions/Percent"), openY = HeightOf(w, "Missions/Open");
  ASSERT_GT(percentY, -1e8f);
  ASSERT_GT(openY, -1e8f);

  std::vector<int>& states = save().campaignSave[static_cast<size_t>(c.campaign)].missionState;
  for (size_t k = 0; k < states.size(); ++k) states[k] = static_cast<int>(k) < c.completed ? 1 : static_cast<int>(k) == c.completed ? 0 : -1;
  save().missionStarts = 20;
  const GAMESAVE before = save();
  const char* missionKeys[] = {"MissionID0", "MissionID1", "MissionID2"};
  w.store->set_int("GameMode", c.campaign);
  w.store->set_int(missionKeys[c.campaign], c.completed - 1);
  w.store->set_int("MissionPassed", 1);
  w.store->set_int("MenuID", 10);
  w.Open("MainMenu");
  ASSERT_EQ(w.Run("expect menuID 10\nexpect hidden Carousel/Current/Completed\nexpect hidden Missions/Next\n"), "");
  EXPECT_EQ(w.Menu().missionID[static_cast<size_t>(c.campaign)], c.completed - 1) << "the list opens on the mission flown";
  EXPECT_EQ(w.Menu().rewardState, RewardState::Stamp);
  EXPECT_FLOAT_EQ(HeightOf(w, "Missions/Percent"), percentY + 60);
  EXPECT_FLOAT_EQ(HeightOf(w, "Missions/Open"), openY - 60);

  ASSERT_EQ(w.Run("wait 50\nexpect shown Carousel/Current/Completed\nexpect hidden Dialog/Box\n"), "");
  EXPECT_EQ(save().diamonds, before.diamonds) << "nothing is paid before the milestone";
  if (*c.dialogSet) {
    const std::string set = std::string("Dialog/Box/") + c.dialogSet;
    ASSERT_EQ(w.Run("wait 40\nexpect shown " + set + "\nwait 100\nexpect shown " + set + "\n"), "")
        << "the sequence waits while its dialog is up";
    EXPECT_EQ(w.Menu().missionID[static_cast<size_t>(c.campaign)], c.completed - 1);
    ASSERT_EQ(w.Run(std::string("click ") + c.dialogSet + "/" + c.closeButton + "\nexpect hidden Dialog/Box\n"), "");
  }
  EXPECT_EQ(save().diamonds, before.diamonds + c.gold);
  EXPECT_EQ(save().totalGoldEarned, before.totalGoldEarned + c.gold);
  for (size_t k = 0; k < save().sceneUnlock.size(); ++k)
    EXPECT_EQ(save().sceneUnlock[k], static_cast<int>(k) == c.scene ? 1 : before.sceneUnlock[k]) << "scene " << k;

  ASSERT_EQ(w.Run("wait 140\nexpect shown Missions/Next\nexpect shown Missions/Previous\nexpect hidden Dialog/Box\n"), "");
  EXPECT_EQ(w.Menu().rewardState, RewardState::None);
  EXPECT_EQ(w.Menu().missionPassed, 0);
  EXPECT_EQ(w.store->get_int("MissionPassed", -1), 0);
  EXPECT_EQ(w.Menu().missionID[static_cast<size_t>(c.campaign)], c.completed) << "the list moved on to the opened mission";
  EXPECT_FLOAT_EQ(HeightOf(w, "Missions/Percent"), percentY);
  EXPECT_FLOAT_EQ(HeightOf(w, "Missions/Open"), openY);

  // The next opening of the list has no sequence and stays on the new mission.
  ASSERT_EQ(w.Run("key Cancel\nexpect menuID 1\nclick Training/Fly\nexpect menuID 10\nwait 60\n"), "");
  EXPECT_EQ(w.Menu().rewardState, RewardState::None);
}

INSTANTIATE_TEST_SUITE_P(
    Milestones, RewardSequenceScene,
    testing::Values(RewardCase{"TrainingFirstNoMilestone", 0, 1, "", "", 0, -1},
                    RewardCase{"TrainingSecondGold", 0, 2, "RewardButtons", "OK", 5, -1},
                    RewardCase{"TrainingFifthRateRequest", 0, 5, "RateButtons", "Later", 0, -1},
                    RewardCase{"CampaignOneFourthGold", 1, 4, "RewardButtons", "OK", 10, -1},
                    RewardCase{"CampaignOneSixthScene", 1, 6, "UnlockButtons", "OK", 0, 1}),
    [](const testing::TestParamInfo<RewardCase>& i) { return std::string(i.param.name); });

// A new player flies training missions 0 and 1 from the menu with the autopilot. Back on the
// list after each: the stamp; after the second the gold milestone (the campaign's second
// completed mission); each time the list moves on to the mission that opened.
TEST_F(EconomyScene, AFirstCompletionIsStampedRewardedAndTheListMovesOn) {
  World w;
  pilot::InstallPilotRoutines();
  w.Open("MainMenu");
  const int64_t gold = save().diamonds;
  const std::string flight =
      "click Missions/Open/Fly\nclick Plane/Training/StartButton\nscene Mission 1000\nfly\nclick Finish\n"
      "scene MainMenu 1000\nwait 2\nexpect menuID 10\n";
  ASSERT_EQ(w.Run("click Main/Fly/Campaigns\nclick Training/Fly\n" + flight, 40000), "");
  EXPECT_EQ(w.Menu().missionID[0], 0) << "back on the mission flown";
  EXPECT_EQ(w.Menu().rewardState, RewardState::Stamp);
  ASSERT_EQ(w.Run("wait 50\nexpect shown Carousel/Current/Completed\nwait 140\nexpect hidden Dialog/Box\n"), "");
  EXPECT_EQ(save().diamonds, gold) << "one completed mission is no milestone";
  EXPECT_EQ(w.Menu().missionID[0], 1);
  EXPECT_EQ(w.store->get_int("MissionPassed", -1), 0);
  EXPECT_EQ(TextOf(w, "Carousel/Current/Title"), "Mission 2");

  ASSERT_EQ(w.Run(flight, 40000), "");
  ASSERT_EQ(save().campaignSave[0].missionState[1], 1);
  EXPECT_EQ(w.Menu().missionID[0], 1);
  ASSERT_EQ(w.Run("wait 50\nexpect shown Carousel/Current/Completed\nwait 40\nexpect shown Dialog/Box/RewardButtons\n"), "");
  EXPECT_EQ(save().diamonds, gold + 5);
  EXPECT_EQ(TextOf(w, "RewardButtons/Gold"), "5");
  EXPECT_EQ(TextOf(w, "RewardButtons/Percent").rfind("20", 0), 0u) << TextOf(w, "RewardButtons/Percent");
  ASSERT_EQ(w.Run("click RewardButtons/OK\nwait 140\nexpect hidden Dialog/Box\nexpect shown Missions/Open/Fly\n"), "");
  EXPECT_EQ(w.Menu().missionID[0], 2);
  EXPECT_EQ(w.store->get_int("MissionPassed", -1), 0);
}

}  // namespace
