// A stored record with values no game could have written (hand-edited, damaged, hostile) is
// brought into range when it loads: each change logged with its path, the text as stored kept
// aside, everything else of the record loaded as it was.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/saturating.h"
#include "game/data/save_json.h"
#include "game/data/save_limits.h"
#include "save_samples.h"

namespace {

using nlohmann::json;
// The fixture's clock stands at this moment, so the earliest and latest times a record may keep
// are known exactly.
constexpr int64_t kNow = 638'000'000'000'000'000LL;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Points the game's static store and the global clock at objects the fixture owns. TearDown must
// reset both, because the pointers would otherwise outlive the fixture and dangle in the next
// test.
class SaveLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_utc_clock(&clock_);
    // The tests provoke warnings on purpose, so they are kept off stderr here and switched back on
    // in TearDown.
    eng::set_log_to_stderr(false);
    GameData::store = store_.get();
    GameData::Init();
  }
  void TearDown() override {
    GameData::store = nullptr;
    eng::set_utc_clock(nullptr);
    eng::set_log_to_stderr(true);
  }
  eng::ManualClock clock_{kNow};
  std::unique_ptr<eng::KeyValueStore> store_ = eng::KeyValueStore::in_memory();
};

struct Case {
  const char* pointer;  // the member, as a JSON pointer into the stored text
  json stored;
  json loaded;
  // Matched as a substring after "GameSave: ", so a case may stop partway through the message.
  const char* logged;  // the start of its log line
};

TEST_F(SaveLimitsTest, OutOfRangeValuesAreBroughtIntoRangeLoggedAndTheTextKept) {
  // Times are held to a window around the current time, not to fixed limits. A stored -1 therefore
  // becomes kNow - kClockWindowTicks and not 0.
  const int64_t earliest = kNow - kClockWindowTicks, latest = kNow + kClockWindowTicks;
  // Each range is tried from outside, several from both ends. The lower bound is not 0 everywhere:
  // a mission state may be -1, so -9 becomes -1. An overlong array is cut to its first 1000
  // entries instead of being rejected.
  const Case cases[] = {
      {"/funds", kMax, kMaxCount, "funds: 9223372036854775807 is above 1000000000000000000"},
      {"/funds", -1, 0, "funds: -1 is below 0"},
      {"/diamonds", kMin, 0, "diamonds: -9223372036854775808 is below 0"},
      {"/totalFundsEarned", kMax, kMaxCount, "totalFundsEarned: 9223372036854775807 is above"},
      {"/missionCompletes", kMax, kMaxCount, "missionCompletes: 9223372036854775807 is above"},
      {"/fuel", 1000, 200, "fuel: 1000 is above 200"},
      {"/fuel", -5, 0, "fuel: -5 is below 0"},
      {"/fuelTime", kMin, earliest, "fuelTime: -9223372036854775808 is more than 300 years ago"},
      {"/fuelTime", -1, earliest, "fuelTime: -1 is more than 300 years ago"},
      {"/fuelTime", kMax, latest, "fuelTime: 9223372036854775807 is more than 300 years ahead"},
      {"/campaignSave/1/missionState/3", 7, 1, "campaignSave[1].missionState[3]: 7 is above 1"},
      {"/campaignSave/0/missionState/0", -9, -1, "campaignSave[0].missionState[0]: -9 is below -1"},
      {"/sceneUnlock/2", 2, 1, "sceneUnlock[2]: 2 is above 1"},
      {"/planeSave/4/upgradeStage/1", 1'000'000'000, 5, "planeSave[4].upgradeStage[1]: 1000000000 is above 5"},
      {"/planeSave/4/upgradeState/0", 5, 2, "planeSave[4].upgradeState[0]: 5 is above 2"},
      {"/planeSave/4/state", 9, 2, "planeSave[4].state: 9 is above 2"},
      {"/planeSave/2/finishTime", -1, earliest, "planeSave[2].finishTime: -1 is more than 300 years ago"},
      {"/planeSave/3/upgradeTime/2", kMax, latest, "planeSave[3].upgradeTime[2]: 9223372036854775807 is more"},
      {"/totalDistance", -3.5, 0.0, "totalDistance: -3.5 is below 0"},
      {"/totalPercent", 1e9, 100.0, "totalPercent: 1000000000 is above 100"},
      {"/sceneUnlock", json(std::vector<int>(5000, 1)), json(std::vector<int>(kMaxSaveArrayLength, 1)),
       "sceneUnlock: 5000 entries, more than 1000; the first 1000 are kept"},
  };
  // The base text must be fully in range, otherwise the comparison of the rest would fail for
  // members the case never touched.
  const json good = json::parse(GameSaveToJson(InRangeSave()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer + std::string(" = ") + c.stored.dump().substr(0, 40));
    json text = good;
    text[json::json_pointer(c.pointer)] = c.stored;
    // Clearing also removes the text kept by the previous case. Without it this case's text would
    // go under the next free number, and the check of GameSave.damaged.1 would read the old one.
    store_->clear();
    store_->set_string("GameSave", text.dump());
    GameData::Init();
    // Capture starts after Init, so only lines logged during the load are searched.
    eng::LogCapture log;
    ASSERT_TRUE(GameData::LoadGame());

    json loaded = json::parse(GameSaveToJson(GameData::gameSave));
    EXPECT_EQ(loaded[json::json_pointer(c.pointer)], c.loaded);
    // The good value is put back over the changed member, so any difference still left lies
    // elsewhere in the record.
    loaded[json::json_pointer(c.pointer)] = good[json::json_pointer(c.pointer)];
    EXPECT_EQ(loaded, good) << "the rest of the record is as stored";

    bool found = false;
    for (const std::string& line : log.messages())
      found = found || line.find(std::string("GameSave: ") + c.logged) != std::string::npos;
    EXPECT_TRUE(found) << "no log line " << c.logged;
    EXPECT_EQ(store_->get_string("GameSave.damaged.1"), text.dump()) << "the text as stored is kept";
  }
}

// A text without a member reads it as zero, which is no damage: such a text loads as it is.
TEST_F(SaveLimitsTest, MissingMembersAreNoDamage) {
  store_->set_string("GameSave", R"({"funds":12345,"diamonds":7})");
  ASSERT_TRUE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave.funds, 12345);
  // Zero is further back than the 300 years that -1 is cut to, yet it stays, because it is what a
  // missing time reads as.
  EXPECT_EQ(GameData::gameSave.fuelTime, 0);
  EXPECT_FALSE(store_->has("GameSave.damaged.1"));
}

// An upgrade stage beyond the hangar's five would make a figure the flight was never tuned for.
TEST_F(SaveLimitsTest, FiguresCountOnlyTheHangarsStages) {
  // The first plane, one from the middle and the last of the table's 14.
  for (int plane : {0, 4, 13}) {
    // The stage is limited at both ends when the figure is worked out, so even a stage set in
    // memory after loading counts as at most 5 and at least 0.
    EXPECT_EQ(GameData::Figure(plane, 1, 1'000'000'000), GameData::Figure(plane, 1, 5));
    EXPECT_EQ(GameData::Figure(plane, 2, -3), GameData::Figure(plane, 2, 0));
  }
}

TEST(SaturatingAdd, StopsAtTheLimits) {
  const struct {
    int64_t a, b, sum;
  } cases[] = {{1, 2, 3},         {kMax, 1, kMax},         {kMax - 999, 1000, kMax}, {kMin, -1, kMin},
               {kMax, kMin, -1},  {kMaxCount, kMaxCount, 2 * kMaxCount}};
  for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
