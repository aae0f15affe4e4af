// The cloud block: its layout, its lengths and restoring from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/save_limits.h"
#include "game/data/save_nrbf.h"
#include "save_samples.h"

namespace {

class CloudBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_utc_clock(&clock_);
    eng::set_log_to_stderr(false);
    GameData::store = store_.get();
    GameData::Init();
  }
  void TearDown() override {
    GameData::store = nullptr;
    eng::set_utc_clock(nullptr);
    eng::set_log_to_stderr(true);
  }

  eng::ManualClock clock_{637'900'000'000'000'000LL};
  std::unique_ptr<eng::KeyValueStore> store_ = eng::KeyValueStore::in_memory();
};

std::vector<uint8_t> Bytes(std::initializer_list<int> v) { return std::vector<uint8_t>(v.begin(), v.end()); }

TEST_F(CloudBlockTest, LengthsAreTheOnesTheGameRecognises) {
  EXPECT_EQ(GameData::GameSaveToBytes().size(), kCloudBlockBytes);
  EXPECT_EQ(GameSaveToNrbf(WellUsedSave()).size(), kCloudBlockBytes);  // values never change the length
  EXPECT_EQ(GameSaveToNrbf(LegacyShapedSave(), SaveLayout::Legacy).size(), kLegacyCloudBlockBytes);
  EXPECT_EQ(kCloudBlockBytes, 8800u);
  EXPECT_EQ(kLegacyCloudBlockBytes, 2986u);
}

// The opening records as the platform's reader expects them: header (root 1, header -1,
// version 1.0), the library, then the root class with its name and 29 members.
TEST_F(CloudBlockTest, StreamOpensWithHeaderLibraryAndRootClass) {
  const std::vector<uint8_t> b = GameData::GameSaveToBytes();
  std::vector<uint8_t> expected = Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  //
                                         0x0C, 2, 0, 0, 0, static_cast<int>(kCloudModuleName.size())});
  expected.insert(expected.end(), kCloudModuleName.begin(), kCloudModuleName.end());
  for (int x : std::initializer_list<int>{0x05, 1, 0, 0, 0, 8, 'G', 'A', 'M', 'E', 'S', 'A', 'V', 'E', 29, 0, 0, 0, 5,
                                          'f', 'u', 'n', 'd', 's'})
    expected.push_back(static_cast<uint8_t>(x));
  ASSERT_GE(b.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), b.begin()));
  EXPECT_EQ(b.back(), 0x0B);  // message end
}

TEST_F(CloudBlockTest, RoundTrips) {
  for (const GAMESAVE& s : {GameData::gameSave, WellUsedSave(), OddShapedSave(), GAMESAVE{}}) {
    std::string error;
    std::optional<GAMESAVE> back = GameSaveFromNrbf(GameSaveToNrbf(s), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, s);
  }
}

TEST_F(CloudBlockTest, CurrentBlockReplacesTheRecordWithoutStoringIt) {
  const std::vector<uint8_t> block = GameSaveToNrbf(InRangeSave());
  EXPECT_TRUE(GameData::BytesToGameSave(block));
  EXPECT_EQ(GameData::gameSave, InRangeSave());
  EXPECT_FALSE(store_->has("GameSave"));
  GameData::SaveGame();
  GameData::Init();
  ASSERT_TRUE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave, InRangeSave());
}

// A block decodes whatever numbers it holds; the restored record is brought into range like a
// loaded text, each change logged, so the sums of the next flight cannot overflow.
TEST_F(CloudBlockTest, RestoredValuesAreBroughtIntoRange) {
  GAMESAVE s = InRangeSave();
  s.funds = std::numeric_limits<int64_t>::max();
  s.planeSave[4].upgradeStage[0] = 1'000'000'000;
  const std::vector<uint8_t> block = GameSaveToNrbf(s);
  ASSERT_EQ(block.size(), kCloudBlockBytes);
  ASSERT_TRUE(GameData::BytesToGameSave(block));
  EXPECT_EQ(GameData::gameSave.funds, kMaxCount);
  EXPECT_EQ(GameData::gameSave.planeSave[4].upgradeStage[0], kMaxUpgradeStage);
  EXPECT_NE(eng::last_warning().find("planeSave[4].upgradeStage[0]: 1000000000 is above 5"), std::string::npos)
      << eng::last_warning();
}

TEST_F(CloudBlockTest, OtherLengthsAreIgnored) {
  const std::vector<uint8_t> current = GameSaveToNrbf(WellUsedSave());
  const std::vector<uint8_t> legacy = GameSaveToNrbf(LegacyShapedSave(), SaveLayout::Legacy);
  std::vector<std::vector<uint8_t>> cases = {
      {},
      std::vector<uint8_t>(current.begin(), current.end() - 1),  // 8799
      std::vector<uint8_t>(legacy.begin(), legacy.end() - 1),    // 2985
  };
  cases.push_back(current);
  cases.back().push_back(0x0B);  // 8801
  cases.push_back(legacy);
  cases.back().push_back(0);  // 2987
  cases.push_back(GameSaveToNrbf(OddShapedSave()));  // a valid block, but not of a recognised length
  const GAMESAVE before = GameData::gameSave;
  for (const std::vector<uint8_t>& c : cases) {
    EXPECT_FALSE(GameData::BytesToGameSave(c)) << c.size();
    EXPECT_EQ(GameData::gameSave, before) << c.size();
  }
}

// Decoded blocks with short arrays (possible at the accepted length when another array is longer)
// are extended like a loaded text, so the game never indexes past an array.
TEST_F(CloudBlockTest, RestoredRecordHasTheGamesSizes) {
  GAMESAVE s = WellUsedSave();
  s.campaignSave[2].missionState.resize(15);  // 20 bytes fewer
  s.sceneUnlock.resize(25, 1);                // 20 bytes more
  const std::vector<uint8_t> block = GameSaveToNrbf(s);
  ASSERT_EQ(block.size(), kCloudBlockBytes);
  ASSERT_TRUE(GameData::BytesToGameSave(block));
  EXPECT_EQ(GameData::gameSave.campaignSave[2].missionState.size(), 20u);
  EXPECT_EQ(GameData::gameSave.campaignSave[2].missionState[19], -1);
  EXPECT_EQ(GameData::gameSave.sceneUnlock.size(), 25u);
}

}  // namespace
