// The end of a flight: rewards and bonus, first and repeat completions, failures and their
// statistics, survival pay, replays that change nothing, the leave buttons, the fuel dialog
// and the achievement reports.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>

#include "game/data/game_data.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission_widgets.h"
#include "game/mission/rewards.h"
#include "game/platform/game_service.h"
#include "game/platform/platform.h"
#include "game/platform/service_ids.h"
#include "game/text/text_lines.h"
#include "support/mission_scenes.h"

namespace fs = std::filesystem;

using mission_test::Line;
using mission_test::MissionWorld;

namespace {

// A flight whose objective 0 waits `steps` steps and whose objective 1 is the accomplishment.
void ShortFlight(MissionWorld& w, int steps = 3) {
  // The flight ends by itself a few steps after launch: once objective 0 has waited out its steps,
  // objective 1 accomplishes the mission. With the default of 3, the tests call step(5) and find
  // the flight over.
  w.add(5, steps);
  w.add(101);
}

// The mission index goes under a key chosen by the campaign: 0 and 1 have their own, and every
// other value falls through to MissionID2. The survival (10) and free flight (20) launches below
// therefore write their index there too. Objectives, saved states and the replay flag are set
// before this call, the aircraft's health and position after it.
void Launch(MissionWorld& w, int campaign, int mission) {
  w.store->set_int(LaunchKeyName::GameMode, campaign);
  w.store->set_int(campaign == 0 ? LaunchKeyName::MissionID0 : campaign == 1 ? LaunchKeyName::MissionID1
                                                                            : LaunchKeyName::MissionID2,
                   mission);
  w.launch(true);
}

// Returns a reference into the global save, so a test can preset a state as well as read it. In
// these tests 1 is a completed mission, 0 an open one and -1 one that is still locked. The indices
// are not checked, so callers must stay inside the campaign's list.
int& State(int campaign, int mission) {
  return GameData::gameSave.campaignSave[static_cast<size_t>(campaign)].missionState[static_cast<size_t>(mission)];
}

TEST(Rewards, SurvivalPayTruncatesThePowerAndCaps) {
  // Below the cap the pays are whole multiples of 400: 7600 is 19 × 400 and 126800 is 317 × 400.
  // The power thus loses its fraction before it is scaled, not after. 84 kills still fall short of
  // the cap and 85 reach it, which pins the edge from both sides; a negative count pays nothing.
  const std::pair<int, int64_t> cases[] = {{0, 0}, {-3, 0}, {1, 400}, {10, 7600}, {50, 64400}, {84, 126800},
                                           {85, 128000}, {500, 128000}};
  for (auto [kills, pay] : cases) EXPECT_EQ(SurvivalReward(kills), pay) << kills << " kills";
}

TEST(Rewards, BonusIsAShareOfTheRewardByHealth) {
  EXPECT_EQ(MissionBonus(3000, 0.5f, 100, 100), 1500);
  EXPECT_EQ(MissionBonus(3000, 0.5f, 50, 100), 750);
  EXPECT_EQ(MissionBonus(3000, 0.5f, 33, 100), 495);
  // A quarter of 1001 is 250.25 and a third of that about 83.4, so 83 is paid. Dividing the two
  // hit point counts as integers first would give 0 instead.
  EXPECT_EQ(MissionBonus(1001, 0.25f, 1, 3), 83) << "truncated toward zero";
  // Zero full hit points must be caught before the division.
  EXPECT_EQ(MissionBonus(3000, 0.5f, 50, 0), 0) << "no hit points to share";
}

TEST(Accomplished, PaysRewardAndBonusByHealthAndUnlocksTheNextMission) {
  struct Case {
    // The cases cover a bonus at full health, the same mission at half health, another campaign
    // with a bonus of a quarter of the reward, and a mission without a bonus.
    int campaign, mission, blood;
    int64_t reward, bonus;
  } cases[] = {{0, 9, 100, 3000, 1500}, {0, 9, 50, 3000, 750}, {1, 5, 100, 30000, 7500}, {0, 0, 100, 1000, 0}};
  for (const Case& c : cases) {
    // A new world for each case, because the totals below are compared with this one flight's pay
    // and must start from zero.
    MissionWorld w;
    ShortFlight(w);
    Launch(w, c.campaign, c.mission);
    // Health is set after the launch and before the steps, since the bonus is worked out when the
    // mission is accomplished: 50 of 100 halves the 1500 to 750.
    w.player().fullblood = 100;
    w.player().blood = c.blood;
    // Funds are compared as a difference because a new save may already hold some;
    // totalFundsEarned is compared directly.
    const int64_t funds = GameData::gameSave.funds;
    w.step(5);
    ASSERT_EQ(w.gc->gameState, 3);
    EXPECT_EQ(GameData::gameSave.funds - funds, c.reward + c.bonus) << c.campaign << "/" << c.mission;
    EXPECT_EQ(GameData::gameSave.totalFundsEarned, c.reward + c.bonus);
    EXPECT_EQ(w.gc->rewardPaid, c.reward + c.bonus);
    EXPECT_EQ(w.text(w.gc->textReward), widgets::FormatCount(c.reward));
    EXPECT_EQ(w.text(w.gc->textBonus), widgets::FormatCount(c.bonus));
    EXPECT_EQ(State(c.campaign, c.mission), 1);
    EXPECT_EQ(w.store->get_int(LaunchKeyName::MissionPassed), 1);
    EXPECT_EQ(GameData::gameSave.missionCompletes, 1);
    EXPECT_GT(GameData::gameSave.totalPlayTime, 0);
    EXPECT_TRUE(w.store->has("GameSave")) << "saved at once";
    // Mission 9 is the last of campaign 0, so it has no next state to read; without this check the
    // index would run past the list.
    if (c.mission + 1 < static_cast<int>(GameData::campaignData[static_cast<size_t>(c.campaign)].missionData.size())) {
      EXPECT_EQ(State(c.campaign, c.mission + 1), 0) << "the next mission opens";
    }
    EXPECT_EQ(w.text(w.gc->textObjective), Line(32));
    EXPECT_TRUE(w.shown(w.gc->canvasResult.get()));
    EXPECT_TRUE(w.shown(w.gc->panelTop.get()));
    EXPECT_EQ(w.cam->CameraMode, 1);
    EXPECT_EQ(w.cam->CineCamMode, 1);
  }
}

TEST(Accomplished, LastMissionOfACampaignUnlocksNothingFurther) {
  MissionWorld w;
  ShortFlight(w);
  // A full copy, taken before the launch; `after` below is a reference to the live save, so the
  // two can differ.
  const GAMESAVE before = GameData::gameSave;
  Launch(w, 0, 9);
  w.step(5);
  const GAMESAVE& after = GameData::gameSave;
  EXPECT_EQ(State(0, 9), 1);
  EXPECT_EQ(after.campaignSave[1].missionState, before.campaignSave[1].missionState) << "no other campaign opens";
  EXPECT_EQ(after.sceneUnlock, before.sceneUnlock);
}

TEST(Accomplished, FirstCompletionOfItsMissionUnlocksAScene) {
  MissionWorld w;
  ShortFlight(w);
  ASSERT_EQ(GameData::gameSave.sceneUnlock[1], 0);
  Launch(w, 1, 5);
  w.step(5);
  // Completing mission 5 of campaign 1 opens scene 1. Scene 3 is checked as well, to show that the
  // unlock is not spread over other scenes.
  EXPECT_EQ(GameData::gameSave.sceneUnlock[1], 1);
  EXPECT_EQ(GameData::gameSave.sceneUnlock[3], 0);
}

TEST(Accomplished, RepeatCompletionPaysAgainButChangesNoState) {
  MissionWorld w;
  ShortFlight(w);
  // The mission counts as completed before the flight starts, and the one after it is put back to
  // locked. If a repeat ran the unlocking again, State(0, 4) would turn from -1 to 0.
  State(0, 3) = 1;
  State(0, 4) = -1;
  Launch(w, 0, 3);
  w.player().fullblood = w.player().blood = 100;
  w.step(5);
  EXPECT_EQ(w.gc->gameState, 3);
  EXPECT_EQ(w.gc->rewardPaid, 2000 + 500);
  // The key must be absent, not just zero: a first completion writes 1 here, a repeat writes
  // nothing. The completion counter below still goes up.
  EXPECT_FALSE(w.store->has(LaunchKeyName::MissionPassed));
  EXPECT_EQ(State(0, 4), -1);
  EXPECT_EQ(GameData::gameSave.missionCompletes, 1);
}

TEST(Accomplished, ResultBoxShowsNinetyStepsLater) {
  MissionWorld w;
  ShortFlight(w, 1);
  Launch(w, 0, 0);
  // Stepping stops on the very step that accomplishes the mission, so the countdown is read at its
  // full 90. A fixed number of steps could overshoot and read less; the limit of 10 keeps a flight
  // that never ends from hanging the test.
  for (int n = 0; n < 10 && w.gc->gameState != 3; ++n) w.step();
  ASSERT_EQ(w.gc->gameState, 3);
  EXPECT_EQ(w.gc->resultCount, 90);
  // After 89 of the 90 steps the box must still be hidden; the single step that follows brings the
  // count to 0 and shows it.
  w.step(89);
  EXPECT_FALSE(w.shown(w.gc->ui_result.get()));
  w.step();
  EXPECT_TRUE(w.shown(w.gc->ui_result.get()));
  EXPECT_EQ(w.gc->resultCount, 0);
}

TEST(Accomplished, EndOfFlightAnchorOrbitsAboveThePlayer) {
  MissionWorld w;
  ShortFlight(w);
  Launch(w, 0, 0);
  // The height of 400 lies below the anchor's floor, so y must come out as 1000 while x is taken
  // over unchanged.
  w.player().transform().set_position({123, 400, 456});
  w.step(5);
  ASSERT_EQ(w.gc->gameState, 3);
  EXPECT_EQ(w.start->position().x, 123);
  EXPECT_EQ(w.start->position().y, 1000) << "no lower than 1000";
  EXPECT_EQ(w.start->local_scale().z, 100) << "the route pilots' target speed";
  ASSERT_EQ(w.player().waypoint.size(), 1u);
  EXPECT_EQ(w.player().waypoint[0].get(), w.start);
}

TEST(Replay, ReachingTheEndPaysAndSavesNothing) {
  for (bool accomplish : {true, false}) {
    MissionWorld w;
    ShortFlight(w);
    // The flag has to be in the store before the launch, which reads it into launch.isReplay.
    w.store->set_int(LaunchKeyName::Replay, 1);
    const GAMESAVE before = GameData::gameSave;
    Launch(w, 0, 0);
    EXPECT_EQ(w.gc->launch.isReplay, 1);
    EXPECT_EQ(w.cam->UICamMode, 2);
    EXPECT_FALSE(w.shown(w.gc->canvasControl.get()));
    EXPECT_TRUE(w.shown(w.gc->canvasReplay.get()));
    // A downed aircraft ends the flight in state 4 instead of 3, so the loop covers both ways a
    // replay can end.
    if (!accomplish) w.player().isDead = true;
    w.step(5);
    EXPECT_EQ(w.gc->gameState, accomplish ? 3 : 4);
    EXPECT_FALSE(w.store->has("GameSave")) << "the end of a replay stores nothing";
    EXPECT_EQ(w.gc->rewardPaid, 0);
    // Distance is counted in units of 30000 to the kilometre, so this is 5 km. Were UIFinish to
    // add it during a replay, the comparison of the whole save below would fail.
    w.gc->distance = 30000 * 5;
    w.gc->UIFinish();
    EXPECT_TRUE(GameData::gameSave == before) << "a replay changes no statistic, not even the distance";
  }
}

TEST(MissionFail, CountsTheFailureThePlayTimeAndADeath) {
  MissionWorld w;
  w.add(8);
  Launch(w, 0, 0);
  // Ten steps of 0.02 s give about 0.2 s of play time, enough for the check against 0.1 below.
  w.step(10);
  w.gc->MissionFail("Out of fuel");
  EXPECT_EQ(w.gc->gameState, 4);
  EXPECT_EQ(w.text(w.gc->ui_reason), "Out of fuel");
  EXPECT_TRUE(w.shown(w.gc->canvasDead.get()));
  EXPECT_TRUE(w.shown(w.gc->textFail.get()));
  EXPECT_FALSE(w.shown(w.gc->canvasControl.get()));
  EXPECT_EQ(w.cam->CineCamMode, 2);
  EXPECT_EQ(GameData::gameSave.missionFails, 1);
  // MissionFail was called while the aircraft was still flying, so the failure counts but no death
  // does.
  EXPECT_EQ(GameData::gameSave.totalDeath, 0) << "the aircraft is not down";
  EXPECT_NEAR(GameData::gameSave.totalPlayTime, w.gc->gameEndTime, 1e-6);
  EXPECT_GT(w.gc->gameEndTime, 0.1f);
  EXPECT_TRUE(w.store->has("GameSave"));
}

TEST(MissionFail, FreeFlightHidesTheHeadingAndCountsNoFailure) {
  MissionWorld w;
  w.add(8);
  Launch(w, 20, 0);
  w.gc->MissionFail("x");
  EXPECT_FALSE(w.shown(w.gc->textFail.get()));
  EXPECT_EQ(GameData::gameSave.missionFails, 0);
  // Free flight costs no fuel, whereas the survival launch below costs 3.
  EXPECT_EQ(w.gc->fuelcost, 0);
}

TEST(MissionFail, SurvivalPaysByKillsAndKeepsTheBest) {
  struct Case {
    int kills, wave;
    int64_t pay;
  } cases[] = {{0, 2, 0}, {10, 3, 7600}, {85, 12, 128000}};
  for (const Case& c : cases) {
    MissionWorld w;
    w.add(8);
    // An earlier best of 5 waves: flights of 2 and 3 waves must leave it alone, and one of 12 must
    // replace it.
    GameData::gameSave.maxSurvivalWaves = 5;
    Launch(w, 10, 0);
    EXPECT_EQ(w.gc->fuelcost, 3);
    w.gc->planeKills = c.kills;
    w.gc->wave = c.wave;
    w.gc->MissionFail(Line(0));
    EXPECT_TRUE(w.shown(w.gc->canvasSurvival.get()));
    EXPECT_FALSE(w.shown(w.gc->canvasDead.get()));
    EXPECT_EQ(GameData::gameSave.funds, InitialGameSave(0).funds + c.pay);
    EXPECT_EQ(w.text(w.gc->textSuvivalReward), widgets::FormatCount(c.pay));
    EXPECT_EQ(w.text(w.gc->textSuvivalWaves), std::to_string(c.wave));
    EXPECT_EQ(GameData::gameSave.maxSurvivalWaves, std::max(5, c.wave));
    EXPECT_EQ(GameData::gameSave.maxSurvivalKills, c.kills);
    EXPECT_EQ(GameData::gameSave.totalSurvivalWaves, c.wave) << "cleared waves count even without kills";
    EXPECT_EQ(GameData::gameSave.totalSurvivalKills, c.kills);
    // A survival flight can end only by failing, so it is not counted among the failed missions.
    EXPECT_EQ(GameData::gameSave.missionFails, 0);
  }
}

// The leave buttons. Without the menu scene finishing and aborting end the run.
struct LeaveFixture : ::testing::Test {
  MissionWorld w;
  int quits = 0;
  void SetUp() override {
    // The callback captures this fixture but is kept by the global shell, so TearDown has to clear
    // it before the fixture is destroyed.
    Platform::Shell().requestQuit = [this] { quits += 1; };
    w.add(8);
    Launch(w, 0, 2);
    w.step(10);
    // 75000 units, which the leave buttons add to the save as 2.5 km.
    w.gc->distance = 30000 * 2.5;
  }
  void TearDown() override { Platform::Shell().requestQuit = nullptr; }
};

TEST_F(LeaveFixture, FinishAddsTheDistanceAndEndsTheRun) {
  w.gc->MissionFail("x");
  w.gc->UIFinish();
  // The default of -1 tells a written 0 from a key that was never written.
  EXPECT_EQ(w.store->get_int(LaunchKeyName::Replay, -1), 0);
  EXPECT_EQ(w.store->get_int(LaunchKeyName::MenuID), 10);
  EXPECT_DOUBLE_EQ(GameData::gameSave.totalDistance, 2.5);
  // The distance is cleared once it has been added, so leaving again could not count it twice.
  EXPECT_EQ(w.gc->distance, 0);
  EXPECT_TRUE(w.shown(&w.gc->fadeImage->game_object()));
  EXPECT_EQ(w.gc->fadeImage->color.a, 1);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(w.scene.pending_load(), "");
}

TEST_F(LeaveFixture, AbortAddsTheDistanceButNoFailureOrPlayTime) {
  // Pausing first makes the time scale check below mean something: aborting has to set it back to
  // 1.
  w.gc->PauseGame();
  w.gc->AbortGame();
  EXPECT_EQ(w.scene.time().time_scale, 1);
  EXPECT_DOUBLE_EQ(GameData::gameSave.totalDistance, 2.5);
  EXPECT_EQ(GameData::gameSave.missionFails, 0);
  EXPECT_EQ(GameData::gameSave.totalPlayTime, 0);
  EXPECT_EQ(w.store->get_int(LaunchKeyName::MenuID), 10);
  EXPECT_EQ(quits, 1);
}

TEST_F(LeaveFixture, ReplayWritesTheFlightBeforeItReloadsTheMissionAsAReplay) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("propwash-leave-replay-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  w.gc->replayFile = folder / "Replay.dat";
  w.player().replay.assign(100, PlaneControl{});  // the held aircraft never made its buffer
  const int recorded = w.player().replay_i = 7;    // the flight's recorded steps
  w.gc->MissionFail("x");
  w.gc->UIReplay();
  // The file holds 4 bytes and then 23 per frame. Steps 0 to 7 make 8 frames, so 4 + 23 × 8 = 188
  // bytes.
  EXPECT_EQ(fs::file_size(w.gc->replayFile), 4u + 23u * static_cast<uintmax_t>(recorded + 1)) << "with the closing frame";
  EXPECT_EQ(w.store->get_int(LaunchKeyName::Replay), 1);
  EXPECT_DOUBLE_EQ(GameData::gameSave.totalDistance, 2.5);
  EXPECT_EQ(w.scene.pending_load(), "Mission");
  EXPECT_EQ(quits, 0);
  // The replay's own replay button plays the same file again; it never writes it.
  const auto written = fs::last_write_time(w.gc->replayFile);
  w.gc->launch.isReplay = 1;
  // A different step count exposes a rewrite: 3 would give 4 + 23 × 4 = 96 bytes instead of 188.
  w.player().replay_i = 3;
  w.gc->UIReplay();
  EXPECT_EQ(fs::file_size(w.gc->replayFile), 4u + 23u * static_cast<uintmax_t>(recorded + 1));
  EXPECT_EQ(fs::last_write_time(w.gc->replayFile), written);
  fs::remove_all(folder);
}

TEST_F(LeaveFixture, AReplayThatCannotBeWrittenKeepsTheResultPanel) {
  // The folder does not exist, so the write fails. UIReplay must then stop before it sets the
  // replay flag, adds the distance or loads the scene.
  w.gc->replayFile = "/no/such/folder/Replay.dat";
  w.gc->MissionFail("x");
  w.gc->UIReplay();
  EXPECT_EQ(w.scene.pending_load(), "") << "an older replay would play instead";
  EXPECT_EQ(w.store->get_int(LaunchKeyName::Replay, 0), 0);
  EXPECT_DOUBLE_EQ(GameData::gameSave.totalDistance, 0) << "nothing else happens";
  EXPECT_TRUE(w.shown(w.gc->textSaveFailed.get())) << "the player is told";
  EXPECT_EQ(w.text(w.gc->textSaveFailed), Line(MissionLine::ReplayNotSaved));
}

TEST_F(LeaveFixture, RetryPaysItsFuelAndReloads) {
  w.gc->MissionFail("x");
  GameData::gameSave.fuel = 10;
  // Set to 1 beforehand so that the retry has to clear it; otherwise the reloaded mission would
  // start as a replay.
  w.store->set_int(LaunchKeyName::Replay, 1);
  w.gc->UIRetry();
  EXPECT_EQ(GameData::gameSave.fuel, 10 - 3) << "mission 2 of training costs 3";
  EXPECT_EQ(w.store->get_int(LaunchKeyName::Replay), 0);
  EXPECT_DOUBLE_EQ(GameData::gameSave.totalDistance, 2.5);
  EXPECT_EQ(w.scene.pending_load(), "Mission");
}

TEST_F(LeaveFixture, RetryWithoutFuelOpensTheFuelDialogAndStays) {
  w.gc->MissionFail("x");
  // One less than the mission's cost of 3, the number the dialog text names below.
  GameData::gameSave.fuel = 2;
  w.gc->UIRetry();
  EXPECT_EQ(GameData::gameSave.fuel, 2);
  EXPECT_EQ(w.scene.pending_load(), "");
  EXPECT_DOUBLE_EQ(GameData::gameSave.totalDistance, 0) << "nothing else happens";
  EXPECT_TRUE(w.shown(w.gc->dialog.get()));
  EXPECT_EQ(w.text(w.gc->dialogTitle), Line(10));
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(11) + "3" + Line(12));
  EXPECT_TRUE(w.shown(w.gc->buttonDialFuel.get()));
  EXPECT_TRUE(w.shown(w.gc->textTime.get()));
}

TEST_F(LeaveFixture, FullTankDialogHidesTheClock) {
  GameData::gameSave.fuel = GameData::maxFuel;
  w.gc->DialogButton(4);
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(14));
  EXPECT_FALSE(w.shown(w.gc->textTime.get()));
  EXPECT_TRUE(w.shown(w.gc->buttonDialFuelFull.get()));
  EXPECT_FALSE(w.shown(w.gc->buttonDialFuel.get()));
}

TEST_F(LeaveFixture, RefillAndRewardedVideos) {
  // A refill costs 5 diamonds, so 4 are just too few: the dialog says so and the fuel stays at
  // 150.
  GameData::gameSave.diamonds = 4;
  GameData::gameSave.fuel = 150;
  w.gc->ButtonRefill();
  EXPECT_EQ(w.text(w.gc->dialogTitle), Line(33));
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(34));
  EXPECT_TRUE(w.shown(w.gc->buttonDialOK.get()));
  EXPECT_EQ(GameData::gameSave.fuel, 150);
  w.gc->HandleReward();
  EXPECT_EQ(GameData::gameSave.fuel, 151);
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(11) + "3" + Line(12) + Line(13));
  // One below the full tank of 200: this reward still counts, and the next one finds no room.
  GameData::gameSave.fuel = 199;
  w.gc->HandleReward();
  EXPECT_EQ(GameData::gameSave.fuel, 200);
  EXPECT_EQ(w.text(w.gc->dialogDesc), Line(14));
  // The earlier rewards may have left a save in the store. Removing it makes the check below speak
  // for the last call alone.
  w.store->remove("GameSave");
  w.gc->HandleReward();
  EXPECT_EQ(GameData::gameSave.fuel, 200);
  EXPECT_FALSE(w.store->has("GameSave")) << "a full tank takes nothing and saves nothing";
  GameData::gameSave.diamonds = 5;
  GameData::gameSave.fuel = 20;
  w.gc->ButtonRefill();
  EXPECT_EQ(GameData::gameSave.fuel, 200);
  EXPECT_EQ(GameData::gameSave.diamonds, 0);
  EXPECT_EQ(GameData::gameSave.totalGoldSpent, 5);
}

TEST_F(LeaveFixture, OpenResultPanelAddsFuelAsItComesDue) {
  GameData::gameSave.fuel = 50;
  // The next unit of fuel falls due in 100 ticks. Advancing the clock by 200 passes that moment
  // once, so exactly one unit is added.
  GameData::gameSave.fuelTime = w.clock.now_ticks() + 100;
  w.gc->MissionFail("x");
  EXPECT_EQ(GameData::gameSave.fuel, 50);
  // MissionFail has already saved, so the record is removed to show that adding the fuel saves
  // again.
  w.store->remove("GameSave");
  w.clock.advance(200);
  for (int frame = 0; frame < 60; ++frame) w.gc->update();  // one pass a second
  EXPECT_EQ(GameData::gameSave.fuel, 51);
  // The next due time counts from the old one, not from now. The unit was noticed 100 ticks late,
  // so 100 ticks of the next interval have already passed and the clock shows 4:59 rather than a
  // full five minutes.
  EXPECT_EQ(GameData::gameSave.fuelTime, w.clock.now_ticks() + GameData::fuelTicks - 100);
  EXPECT_TRUE(w.store->has("GameSave"));
  EXPECT_EQ(w.text(w.gc->textTime), "00:04:59");
}

// A game service that keeps what it is told, in order.
struct RecordingService final : GameService {
  bool signedIn = true;
  std::vector<std::string> achievements;
  std::map<std::string, int64_t> scores;
  bool IsSignedIn() const override { return signedIn; }
  // Answers at once, inside the call, and always with success. A report of less than 100 percent
  // fails the test that made it.
  void ReportProgress(const std::string& id, double progress, Done done) override {
    EXPECT_EQ(progress, 100.0);
    achievements.push_back(id);
    done(true);
  }
  void ReportScore(int64_t score, const std::string& id, Done done) override {
    // Keeps the last score reported for a board, even if an earlier one was higher.
    scores[id] = score;
    done(true);
  }
  void ShowAchievementsUI() override {}
  void ShowLeaderboardUI() override {}
};

// Adds a game service to the running flight. The service is a member while the platform holds only
// a pointer to it, so TearDown uninstalls it first.
struct AchievementFixture : LeaveFixture {
  RecordingService service;
  void SetUp() override {
    // The base launches and steps the flight before the service is installed, so the records begin
    // with what the test itself does.
    LeaveFixture::SetUp();
    Platform::InstallGames(&service);
  }
  void TearDown() override {
    Platform::InstallGames(nullptr);
    LeaveFixture::TearDown();
  }
};

TEST_F(AchievementFixture, SignedOutReportsNothing) {
  service.signedIn = false;
  // Enough kills to earn reports when signed in, so the empty lists are due to the sign-in state.
  GameData::gameSave.planeKills = 50;
  w.gc->UIFinish();
  EXPECT_TRUE(service.achievements.empty());
  EXPECT_TRUE(service.scores.empty());
}

TEST_F(AchievementFixture, TenKillsAndOneCompletion) {
  GameData::gameSave.planeKills = 10;
  GameData::gameSave.missionCompletes = 1;
  GameData::gameSave.maxSurvivalKills = 7;
  GameData::gameSave.totalDistance = 12.9 - 2.5;  // the finish adds this flight's 2.5 km
  w.gc->UIFinish();
  EXPECT_EQ(service.achievements,
            (std::vector<std::string>{std::string(kAchievementIds[3]), std::string(kAchievementIds[4]),
                                      std::string(kAchievementIds[7])}));
  // Checked before the lookups, because operator[] on the map would insert a missing board with a
  // score of 0.
  ASSERT_EQ(service.scores.size(), 4u);
  EXPECT_EQ(service.scores[std::string(kLeaderboardIds[0])], 1);
  EXPECT_EQ(service.scores[std::string(kLeaderboardIds[1])], 10);
  EXPECT_EQ(service.scores[std::string(kLeaderboardIds[2])], 7);
  EXPECT_EQ(service.scores[std::string(kLeaderboardIds[3])], 12) << "12.9 km is reported as 12";
}

TEST_F(AchievementFixture, ACompletedCampaignAndAReplay) {
  for (int& s : GameData::gameSave.campaignSave[0].missionState) s = 1;
  w.gc->AchievementLeaderboard();
  ASSERT_FALSE(service.achievements.empty());
  EXPECT_EQ(service.achievements[0], kAchievementIds[0]);
  // Cleared so that the second call, made as a replay, is judged on its own.
  service.achievements.clear();
  w.gc->launch.isReplay = 1;
  w.gc->AchievementLeaderboard();
  EXPECT_TRUE(service.achievements.empty()) << "a replay reports nothing";
}

TEST(DesktopGameService, KeepsTheBestReportsInTheStore) {
  // Supplies the store that the desktop service writes to; the static getters below read the
  // reports back without using the service object.
  MissionWorld w;
  DesktopGameService games;
  games.ReportScore(12, "board", [](bool) {});
  // A lower score after a higher one: the board must stay at 12.
  games.ReportScore(9, "board", [](bool) {});
  games.ReportProgress("feat", 100, [](bool) {});
  const auto scores = DesktopGameService::Scores();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0], (std::pair<std::string, int64_t>{"board", 12}));
  ASSERT_EQ(DesktopGameService::Achievements().size(), 1u);
  EXPECT_TRUE(w.store->has("score.board"));
}

}  // namespace
