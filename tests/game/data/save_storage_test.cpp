// Saving and loading the record through the key-value store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "save_samples.h"

namespace {

class SaveStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_utc_clock(&clock_);
    eng::set_log_to_stderr(false);
    GameData::store = store_.get();
    GameData::gameSaveExists = false;
    GameData::Init();
  }
  void TearDown() override {
    GameData::store = nullptr;
    eng::set_utc_clock(nullptr);
    eng::set_log_to_stderr(true);
  }

  eng::ManualClock clock_{637'500'000'000'000'000LL};
  std::unique_ptr<eng::KeyValueStore> store_ = eng::KeyValueStore::in_memory();
};

TEST_F(SaveStorageTest, SavedRecordLoadsBack) {
  GameData::gameSave = WellUsedSave();
  GameData::SaveGame();
  EXPECT_EQ(store_->get_string("GameSave"), GameSaveToJson(WellUsedSave()));
  GameData::Init();
  ASSERT_TRUE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave, WellUsedSave());
}

TEST_F(SaveStorageTest, NothingStoredLeavesTheRecordAlone) {
  GameData::gameSave.funds = 123;
  EXPECT_FALSE(GameData::LoadGame());
  store_->set_string("GameSave", "");
  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave.funds, 123);
}

TEST_F(SaveStorageTest, EnsureLoadedBuildsAndLoadsOncePerRun) {
  GAMESAVE stored = WellUsedSave();
  store_->set_string("GameSave", GameSaveToJson(stored));
  GameData::gameSaveExists = false;
  GameData::EnsureLoaded();
  EXPECT_EQ(GameData::gameSave, stored);
  EXPECT_EQ(GameData::planeData[8].priceFund, 800000);
  GameData::gameSave.funds = 5;  // a change made by the running game
  GameData::EnsureLoaded();
  EXPECT_EQ(GameData::gameSave.funds, 5);
}

// A text from an older or damaged save may lack arrays or hold short ones; the game indexes every
// plane, campaign, mission, scene and figure of a new record, so those are filled in. Longer
// arrays stay as the text has them.
TEST_F(SaveStorageTest, ShortArraysAreExtendedToTheGamesSizes) {
  store_->set_string("GameSave",
                     R"({"funds":99,"planeSave":[{"state":1,"upgradeStage":[5]}],)"
                     R"("campaignSave":[{"missionState":[1,1]},{"missionState":[]}],"sceneUnlock":[1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]})");
  ASSERT_TRUE(GameData::LoadGame());
  const GAMESAVE& s = GameData::gameSave;
  EXPECT_EQ(s.funds, 99);
  ASSERT_EQ(s.planeSave.size(), 50u);
  EXPECT_EQ(s.planeSave[0], (PLANESAVE{1, 0, {0, 0, 0, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(s.planeSave[49], (PLANESAVE{0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  ASSERT_EQ(s.campaignSave.size(), 10u);
  EXPECT_EQ(s.campaignSave[0].missionState, (std::vector<int>{1, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
  ASSERT_EQ(s.campaignSave[1].missionState.size(), 20u);
  EXPECT_EQ(s.campaignSave[1].missionState[0], 0);  // as a new player: the first mission is open
  EXPECT_EQ(s.campaignSave[2].missionState[0], 0);
  EXPECT_EQ(s.campaignSave[3].missionState, std::vector<int>(20, -1));
  EXPECT_EQ(s.sceneUnlock.size(), 22u);
  EXPECT_EQ(s.sceneUnlock[21], 1);
}

TEST_F(SaveStorageTest, TextWithUnknownMembersLoads) {
  store_->set_string("GameSave", R"({"funds":77,"cheat":true,"planeSave":[{"state":1,"skin":3}]})");
  ASSERT_TRUE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave.funds, 77);
  EXPECT_EQ(GameData::gameSave.planeSave[0].state, 1);
}

// The damaged text must survive the next save, which writes the record in memory over "GameSave".
TEST_F(SaveStorageTest, DamagedTextIsKeptAsideAndTheNewRecordStays) {
  const GAMESAVE fresh = GameData::gameSave;
  const std::string damaged = GameSaveToJson(WellUsedSave()).substr(0, 3000);
  store_->set_string("GameSave", damaged);

  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave, fresh);
  EXPECT_EQ(store_->get_string("GameSave.damaged.1"), damaged);
  EXPECT_NE(eng::last_warning().find("GameSave.damaged.1"), std::string::npos);

  // Quitting before any save and starting again finds the same text: it is not kept twice.
  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_FALSE(store_->has("GameSave.damaged.2"));

  GameData::SaveGame();
  EXPECT_EQ(store_->get_string("GameSave"), GameSaveToJson(fresh));
  EXPECT_EQ(store_->get_string("GameSave.damaged.1"), damaged);

  // A later, different damage goes under the next free key.
  store_->set_string("GameSave", R"({"funds":"lots"})");
  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_EQ(store_->get_string("GameSave.damaged.1"), damaged);
  EXPECT_EQ(store_->get_string("GameSave.damaged.2"), R"({"funds":"lots"})");
}

TEST_F(SaveStorageTest, WithoutAStoreNothingHappens) {
  GameData::store = nullptr;
  GameData::SaveGame();
  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_FALSE(store_->has("GameSave"));
}

}  // namespace
