// Migrating a record of the older seven-field layout.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "game/data/game_data.h"
#include "game/data/save_nrbf.h"
#include "save_samples.h"

namespace {

// Every test starts from a static GameData that already holds a played record, so anything the
// migration fails to overwrite or clear shows up as a leftover. SetUp can be called again inside a
// test to get that starting point back.
class MigrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock must be in place before Init, which derives the new record's fuelTime from the
    // current time.
    eng::set_utc_clock(&clock_);
    eng::set_log_to_stderr(false);
    GameData::Init();
    // The record in memory has progress and statistics of its own; the migration must replace them.
    GameData::gameSave = WellUsedSave();
    // These three values sit where the legacy record has nothing to copy: it carries no isAds,
    // only 14 planes (0 to 13) and only six campaigns (0 to 5). A migration that merely copied
    // would leave them behind.
    GameData::gameSave.isAds = true;
    GameData::gameSave.planeSave[30].state = 1;
    GameData::gameSave.campaignSave[7].missionState[3] = 1;
  }
  void TearDown() override {
    // The global clock pointer is dropped here because clock_ is destroyed with the fixture, right
    // after TearDown.
    eng::set_utc_clock(nullptr);
    eng::set_log_to_stderr(true);
  }

  eng::ManualClock clock_{637'900'000'000'000'000LL};
};

// A legacy record in the layout the older game wrote, some way into the game.
GAMESAVE LegacyPlayer() {
  GAMESAVE L = LegacyShapedSave();
  L.funds = 345'678;
  L.diamonds = 12;
  L.fuel = 88;
  // An odd tick count far above 2^53, so a detour through a double would change it.
  L.fuelTime = 636'000'000'000'000'123LL;
  // The braces follow the field order state, finishTime, upgradeState, upgradeStage, upgradeTime.
  // Plane 2 has one upgrade running in its first slot; plane 13 below is the last plane the legacy
  // record has.
  L.planeSave[2] = PLANESAVE{1, 0, {2, 0, 0, 0}, {1, 5, 0, 3}, {636'100'000'000'000'000LL, 0, 0, 0}};
  L.planeSave[13] = PLANESAVE{2, 636'200'000'000'000'000LL, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  L.campaignSave[0].missionState = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  L.campaignSave[1].missionState[0] = 1;
  L.campaignSave[1].missionState[1] = 0;
  L.campaignSave[2].missionState[0] = 0;
  // The last mission of the last legacy campaign, like scene 19 below, catches a copy loop that
  // stops one short.
  L.campaignSave[5].missionState[19] = 1;
  L.sceneUnlock[0] = 1;
  L.sceneUnlock[1] = 1;
  L.sceneUnlock[19] = 1;
  return L;
}

// Works on a copy and blanks the seven fields a migration carries over, so that only isAds and the
// statistics are left to compare with a default record.
void ExpectNoStatistics(const GAMESAVE& s) {
  GAMESAVE stats = s;
  stats.funds = stats.diamonds = stats.fuelTime = 0;
  stats.fuel = 0;
  stats.planeSave.clear();
  stats.campaignSave.clear();
  stats.sceneUnlock.clear();
  EXPECT_EQ(stats, GAMESAVE{});  // isAds off, every statistic 0
}

TEST_F(MigrationTest, LegacyBlockBringsProgressAndDropsStatistics) {
  const GAMESAVE L = LegacyPlayer();
  const std::vector<uint8_t> block = GameSaveToNrbf(L, SaveLayout::Legacy);
  // Stops the test here if the sample no longer has the legacy block length, since the later
  // checks would then say nothing about migration.
  ASSERT_EQ(block.size(), kLegacyCloudBlockBytes);
  ASSERT_TRUE(GameData::BytesToGameSave(block));

  const GAMESAVE& C = GameData::gameSave;
  // The decoded record stays unconverted in oldSave, while gameSave receives the converted one.
  EXPECT_EQ(GameData::oldSave, L);
  EXPECT_EQ(C.funds, L.funds);
  EXPECT_EQ(C.diamonds, L.diamonds);
  EXPECT_EQ(C.fuel, L.fuel);
  EXPECT_EQ(C.fuelTime, L.fuelTime);
  ExpectNoStatistics(C);

  ASSERT_EQ(C.planeSave.size(), 50u);
  for (int p = 0; p < 50; ++p) {
    const PLANESAVE cleared{0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Planes 14 to 49 must end up with four zeros in each array, not with empty arrays. Plane 30,
    // set in SetUp, is among them.
    EXPECT_EQ(C.planeSave[p], p < 14 ? L.planeSave[p] : cleared) << "plane " << p;
  }
  ASSERT_EQ(C.campaignSave.size(), 10u);
  // Campaigns 6 to 9 must be -1 throughout, which also wipes the 1 that SetUp put into campaign 7.
  for (int c = 0; c < 10; ++c)
    EXPECT_EQ(C.campaignSave[c].missionState, c < 6 ? L.campaignSave[c].missionState : std::vector<int>(20, -1))
        << "campaign " << c;
  EXPECT_EQ(C.sceneUnlock, L.sceneUnlock);
}

TEST_F(MigrationTest, LongerLegacyCampaignIsCutToTheCurrentLength) {
  GAMESAVE L = LegacyPlayer();
  L.campaignSave[1].missionState.resize(30, 1);  // 40 bytes more...
  L.sceneUnlock.resize(10);                      // ...and 40 fewer: still a legacy-length block
  const std::vector<uint8_t> block = GameSaveToNrbf(L, SaveLayout::Legacy);
  ASSERT_EQ(block.size(), kLegacyCloudBlockBytes);
  ASSERT_TRUE(GameData::BytesToGameSave(block));

  const GAMESAVE& C = GameData::gameSave;
  const std::vector<int>& legacy = L.campaignSave[1].missionState;
  // Only entries 0 to 19 survive; the ten extra ones have no place in the current record.
  EXPECT_EQ(C.campaignSave[1].missionState, std::vector<int>(legacy.begin(), legacy.begin() + 20));
  std::vector<int> flags = L.sceneUnlock;
  // Scenes 10 to 19 are absent from the shortened record, so they must read 0, even scene 19,
  // which LegacyPlayer had set before the cut.
  flags.resize(20, 0);
  EXPECT_EQ(C.sceneUnlock, flags);
}

struct ShapeCase {
  const char* name;
  GAMESAVE legacy;
};

// Migration copies over whatever index ranges both records have; everything else is cleared.
TEST_F(MigrationTest, ArraysOfAnyLengthMigrateOverTheCommonRange) {
  // Lengths vary inside the planes too: plane 0 has one upgradeState and two upgradeStage entries,
  // while plane 1 has six upgradeTime entries, two more than are kept.
  GAMESAVE shorter;
  shorter.planeSave = {PLANESAVE{1, 5, {2}, {4, 3}, {}}, PLANESAVE{2, 9, {}, {}, {7, 7, 7, 7, 7, 7}}};
  shorter.campaignSave = {CAMPAIGNSAVE{{1, 1, 0}}, CAMPAIGNSAVE{{1}}};
  shorter.sceneUnlock = {0, 1};

  GAMESAVE longer = LegacyShapedSave();
  // resize only appends, so the existing planes keep their legacy shape and just the added ones
  // get five-element arrays. The same holds for the campaigns on the next line.
  longer.planeSave.resize(60, PLANESAVE{1, 3, {2, 2, 2, 2, 2}, {5, 5, 5, 5, 5}, {1, 1, 1, 1, 1}});
  longer.campaignSave.resize(12, CAMPAIGNSAVE{std::vector<int>(25, 1)});
  longer.sceneUnlock.assign(30, 1);

  for (const ShapeCase& c : {ShapeCase{"shorter", shorter}, ShapeCase{"longer", longer}, ShapeCase{"empty", GAMESAVE{}}}) {
    SCOPED_TRACE(c.name);
    // Each case needs the played record again; after the first pass gameSave is already cleared
    // and leftovers could no longer be noticed.
    SetUp();
    const GAMESAVE& L = c.legacy;
    // Filling oldSave directly skips the byte format, so these shapes need not add up to a
    // legacy-length block.
    GameData::oldSave = L;
    GameData::OldToNew();
    const GAMESAVE& C = GameData::gameSave;

    ASSERT_EQ(C.planeSave.size(), 50u);
    for (size_t p = 0; p < 50; ++p) {
      // A plane the legacy record lacks is stood in for by a default one with empty arrays, which
      // makes every expected figure below 0.
      const PLANESAVE from = p < L.planeSave.size() ? L.planeSave[p] : PLANESAVE{};
      EXPECT_EQ(C.planeSave[p].state, from.state);
      EXPECT_EQ(C.planeSave[p].finishTime, from.finishTime);
      for (size_t f = 0; f < 4; ++f) {
        EXPECT_EQ(C.planeSave[p].upgradeState[f], f < from.upgradeState.size() ? from.upgradeState[f] : 0);
        EXPECT_EQ(C.planeSave[p].upgradeStage[f], f < from.upgradeStage.size() ? from.upgradeStage[f] : 0);
        EXPECT_EQ(C.planeSave[p].upgradeTime[f], f < from.upgradeTime.size() ? from.upgradeTime[f] : 0);
      }
      EXPECT_EQ(C.planeSave[p].upgradeStage.size(), 4u);
    }
    ASSERT_EQ(C.campaignSave.size(), 10u);
    for (size_t k = 0; k < 10; ++k) {
      const std::vector<int>& to = C.campaignSave[k].missionState;
      ASSERT_EQ(to.size(), k == 0 ? 10u : 20u);
      for (size_t m = 0; m < to.size(); ++m) {
        const bool both = k < L.campaignSave.size() && m < L.campaignSave[k].missionState.size();
        // In the shorter case campaign 0 becomes 1, 1, 0 and then seven times -1, and campaign 1
        // becomes 1 followed by nineteen times -1.
        EXPECT_EQ(to[m], both ? L.campaignSave[k].missionState[m] : -1) << k << "/" << m;
      }
    }
    ASSERT_EQ(C.sceneUnlock.size(), 20u);
    // Without a legacy flag, scene 0 falls back to 1 and the others to 0. A flag that is present
    // wins: the shorter case stores 0 for scene 0, and that 0 must be kept.
    for (size_t i = 0; i < 20; ++i)
      EXPECT_EQ(C.sceneUnlock[i], i < L.sceneUnlock.size() ? L.sceneUnlock[i] : (i == 0 ? 1 : 0)) << "scene " << i;
    ExpectNoStatistics(C);
  }
}

TEST_F(MigrationTest, LegacyBlockThatDoesNotDecodeChangesNothing) {
  std::vector<uint8_t> block = GameSaveToNrbf(LegacyPlayer(), SaveLayout::Legacy);
  block.back() = 0x0C;  // the end record replaced by a library record that runs off the end
  const GAMESAVE before = GameData::gameSave;
  // The marker shows that a failed decode leaves oldSave alone as well as gameSave.
  GameData::oldSave.funds = 42;
  EXPECT_FALSE(GameData::BytesToGameSave(block));
  EXPECT_EQ(GameData::gameSave, before);
  EXPECT_EQ(GameData::oldSave.funds, 42);
}

}  // namespace
