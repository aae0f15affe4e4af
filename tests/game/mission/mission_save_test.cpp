// The end of a flight when the store will not take the save (full disk, another process holding
// it), and the sums of a record at the 64-bit limits: the player is told, nothing is reported as
// stored that is not, the flag of a first completion never stands without it, and no sum wraps.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "game/data/game_data.h"
#include "game/data/economy_clock.h"
#include "game/mission/launch_keys.h"
#include "game/platform/platform.h"
#include "support/failing_store.h"
#include "support/mission_scenes.h"

using mission_test::Line;
using mission_test::MissionWorld;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A mission world whose store is one that can be made to refuse writes.
struct FailingStoreFlight : ::testing::Test {
  MissionWorld w;
  test::FailingStore store;
  int quits = 0;

  void SetUp() override {
    eng::set_key_value_store(&store);
    GameData::store = &store;
    Platform::Shell().requestQuit = [this] { quits += 1; };
  }
  void TearDown() override { Platform::Shell().requestQuit = nullptr; }

  // Campaign 0, `mission`: a short wait, then the accomplishment.
  void FlyToTheEnd(int mission) {
    store.set_int(LaunchKeyName::GameMode, 0);
    store.set_int(LaunchKeyName::MissionID0, mission);
    w.add(5, 3);
    w.add(101);
    w.launch(true);
    w.step(5);
    ASSERT_EQ(w.gc->gameState, 3);
  }
  nlohmann::json Stored() const { return nlohmann::json::parse(store.get_string("GameSave", "null")); }
};

TEST_F(FailingStoreFlight, UnsavedEndIsShownAndSavedWithItsFlagByTheNextSave) {
  ASSERT_TRUE(GameData::SaveGame());
  store.failing = true;
  FlyToTheEnd(0);
  EXPECT_EQ(w.gc->rewardPaid, 1000);
  EXPECT_EQ(GameData::gameSave.funds, 21000) << "the record in memory is the one the player earned";
  EXPECT_TRUE(GameData::SavePending());
  EXPECT_TRUE(w.shown(w.gc->textSaveFailed.get())) << "the player is told on the result panel";
  EXPECT_EQ(w.text(w.gc->textSaveFailed), Line(36));
  EXPECT_EQ(Stored()["funds"], 20000);
  EXPECT_FALSE(store.has(LaunchKeyName::MissionPassed)) << "no flag without its completion";

  // Finish saves again; the store takes it now, with the flag in the same transaction.
  store.failing = false;
  w.gc->UIFinish();
  EXPECT_FALSE(GameData::SavePending());
  EXPECT_FALSE(w.shown(w.gc->textSaveFailed.get()));
  EXPECT_EQ(Stored()["funds"], 21000);
  EXPECT_EQ(Stored()["campaignSave"][0]["missionState"][0], 1);
  EXPECT_EQ(store.get_int(LaunchKeyName::MissionPassed), 1);
  EXPECT_EQ(quits, 1);
}

TEST_F(FailingStoreFlight, FailureAndItsStatisticsWaitForTheNextSaveToo) {
  store.set_int(LaunchKeyName::GameMode, 0);
  w.add(8);
  w.launch(true);
  w.step(3);
  store.failing = true;
  w.gc->MissionFail(Line(0));
  EXPECT_TRUE(w.shown(w.gc->textSaveFailed.get()));
  EXPECT_FALSE(store.has("GameSave"));
  store.failing = false;
  for (int frame = 0; frame < 60; ++frame) w.gc->update();  // the panels' once-a-second pass
  EXPECT_TRUE(w.shown(w.gc->textSaveFailed.get())) << "nothing was saved yet";
  GameData::gameSave.fuel = 100;
  w.gc->HandleReward();  // the next change saves
  EXPECT_FALSE(w.shown(w.gc->textSaveFailed.get()));
  EXPECT_EQ(Stored()["missionFails"], 1);
  EXPECT_EQ(Stored()["fuel"], 101);
}

// A record loaded before the range checks existed, or restored from a hostile cloud block before
// they ran, can hold counters at the 64-bit limits: the end of a flight then stops at the limit.
TEST(SaturatedRecord, EndOfFlightSumsStopAtTheLimits) {
  {
    MissionWorld w;
    GAMESAVE& s = GameData::gameSave;
    s.funds = kMax - 10;
    s.totalFundsEarned = kMax;
    s.missionCompletes = kMax;
    w.store->set_int(LaunchKeyName::GameMode, 0);
    w.add(5, 3);
    w.add(101);
    w.launch(true);
    w.step(5);
    ASSERT_EQ(w.gc->gameState, 3);
    EXPECT_EQ(s.funds, kMax);
    EXPECT_EQ(s.totalFundsEarned, kMax);
    EXPECT_EQ(s.missionCompletes, kMax);
  }
  MissionWorld survival;
  GAMESAVE& t = GameData::gameSave;
  t.funds = kMax;
  t.totalSurvivalWaves = kMax - 1;
  t.totalSurvivalKills = kMax;
  t.totalDeath = kMax;
  survival.store->set_int(LaunchKeyName::GameMode, 10);
  survival.add(8);
  survival.launch(true);
  survival.gc->planeKills = 10;
  survival.gc->wave = 3;
  survival.player().isDead = true;
  survival.gc->MissionFail(Line(0));
  EXPECT_EQ(t.funds, kMax);
  EXPECT_EQ(t.totalSurvivalWaves, kMax);
  EXPECT_EQ(t.totalSurvivalKills, kMax);
  EXPECT_EQ(t.totalDeath, kMax);
}

// The fuel step with clock readings far from now: no overflow, and the rule's result where one
// exists (every unit due: a full tank).
TEST(FuelStep, ClockReadingsAtTheLimitsDoNotOverflow) {
  constexpr int64_t kTicks = 3'000'000'000LL, kNow = 638'000'000'000'000'000LL;
  struct Case {
    int64_t fuelTime, now;
    int fuel;
    bool added;
    int fuelAfter;
    int64_t fuelTimeAfter;
  } cases[] = {
      {kMin, kNow, 10, true, 200, kNow + kTicks},
      {kMax, kNow, 10, false, 10, kMax},
      {kMin, kMax, 10, true, 200, kMax},
      {0, kNow, 0, true, 200, kNow + kTicks},
      {kNow - 1, kNow, 199, true, 200, kNow + kTicks - 1},
      {kNow - kTicks - 1, kNow, 10, true, 12, kNow + kTicks - 1},
  };
  for (const Case& c : cases) {
    int fuel = c.fuel;
    int64_t fuelTime = c.fuelTime;
    EXPECT_EQ(FuelStep(fuel, fuelTime, c.now, kTicks, 200), c.added) << c.fuelTime;
    EXPECT_EQ(fuel, c.fuelAfter) << c.fuelTime;
    EXPECT_EQ(fuelTime, c.fuelTimeAfter) << c.fuelTime;
  }
}

}  // namespace
