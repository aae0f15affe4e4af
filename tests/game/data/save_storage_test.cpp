// Saving and loading the record through the key-value store.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "save_samples.h"
#include "support/failing_store.h"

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
  std::unique_ptr<test::FailingStore> store_ = std::make_unique<test::FailingStore>();
};

TEST_F(SaveStorageTest, SavedRecordLoadsBack) {
  GameData::gameSave = InRangeSave();
  EXPECT_TRUE(GameData::SaveGame());
  EXPECT_FALSE(GameData::SavePending());
  EXPECT_EQ(store_->get_string("GameSave"), GameSaveToJson(InRangeSave()));
  GameData::Init();
  ASSERT_TRUE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave, InRangeSave());
  EXPECT_FALSE(store_->has("GameSave.damaged.1")) << "a record in range is not kept aside";
}

TEST_F(SaveStorageTest, NothingStoredLeavesTheRecordAlone) {
  GameData::gameSave.funds = 123;
  EXPECT_FALSE(GameData::LoadGame());
  store_->set_string("GameSave", "");
  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave.funds, 123);
}

TEST_F(SaveStorageTest, EnsureLoadedBuildsAndLoadsOncePerRun) {
  GAMESAVE stored = InRangeSave();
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
  EXPECT_FALSE(GameData::SaveGame()) << "a save that went nowhere is no success";
  EXPECT_TRUE(GameData::SavePending());
  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_FALSE(store_->has("GameSave"));
}

// A save the store refuses (a full disk, a store locked past its wait) says so, keeps the record
// in memory and is written by the next save, with the keys that belonged to it.
TEST_F(SaveStorageTest, FailedSaveIsReportedAndWrittenByTheNextOne) {
  GameData::gameSave.funds = 21000;
  ASSERT_TRUE(GameData::SaveGame());
  store_->failing = true;
  GameData::gameSave.funds = 22000;
  EXPECT_FALSE(GameData::SaveGame({{"MissionPassed", 1}}));
  EXPECT_TRUE(GameData::SavePending());
  EXPECT_EQ(GameData::unsaved.error, "database or disk is full");
  EXPECT_NE(eng::last_warning().find("not saved (database or disk is full)"), std::string::npos) << eng::last_warning();
  EXPECT_EQ(GameData::gameSave.funds, 22000) << "the record in memory is kept";
  EXPECT_FALSE(store_->has("MissionPassed"));
  EXPECT_EQ(nlohmann::json::parse(store_->get_string("GameSave"))["funds"], 21000);

  GameData::gameSave.fuel = 150;  // a later change, saved while the store is still refusing
  EXPECT_FALSE(GameData::SaveGame());
  store_->failing = false;
  GameData::gameSave.totalDistance = 3;
  EXPECT_TRUE(GameData::SaveGame());
  EXPECT_FALSE(GameData::SavePending());
  EXPECT_EQ(GameData::unsaved.error, "");
  const nlohmann::json stored = nlohmann::json::parse(store_->get_string("GameSave"));
  EXPECT_EQ(stored["funds"], 22000);
  EXPECT_EQ(stored["fuel"], 150);
  EXPECT_EQ(store_->get_int("MissionPassed"), 1) << "the first completion's flag comes with its record";
}

// "GameSave" under another kind than text (a tool or an older build wrote it so) is no record, but
// its bytes may be one: it is moved aside as it is, never replaced without a word.
TEST_F(SaveStorageTest, SaveOfTheWrongKindIsKeptAside) {
  const std::string text = GameSaveToJson(InRangeSave());
  struct Case {
    const char* name;
    std::function<void(eng::KeyValueStore&)> store;
    eng::KeyValueStore::Kind kind;
  } cases[] = {
      {"integer", [](eng::KeyValueStore& s) { s.set_int("GameSave", 55555); }, eng::KeyValueStore::Kind::Int},
      {"number", [](eng::KeyValueStore& s) { s.set_float("GameSave", 55555.5f); }, eng::KeyValueStore::Kind::Float},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_->clear();
    GameData::Init();
    const GAMESAVE fresh = GameData::gameSave;
    c.store(*store_);
    EXPECT_FALSE(GameData::LoadGame());
    EXPECT_EQ(GameData::gameSave, fresh);
    EXPECT_EQ(store_->kind_of("GameSave.damaged.1"), c.kind);
    EXPECT_NE(eng::last_warning().find("instead of a text"), std::string::npos) << eng::last_warning();
    EXPECT_NE(eng::last_warning().find("GameSave.damaged.1"), std::string::npos) << eng::last_warning();
    ASSERT_TRUE(GameData::SaveGame());
    EXPECT_EQ(store_->kind_of("GameSave.damaged.1"), c.kind) << "the next save leaves it alone";
  }
  EXPECT_EQ(store_->get_float("GameSave.damaged.1"), 55555.5f);
}

// When the damaged value cannot even be put aside (the store refuses writes), nothing may be
// saved over it: the next saves fail until it is kept, and then go through.
TEST_F(SaveStorageTest, DamageThatCannotBeKeptAsideBlocksSavingOverIt) {
  struct Case {
    const char* name;
    std::function<void(eng::KeyValueStore&)> damage;
  } cases[] = {
      {"unreadable text", [](eng::KeyValueStore& s) { s.set_string("GameSave", R"({"funds":)"); }},
      {"out-of-range text", [](eng::KeyValueStore& s) { s.set_string("GameSave", R"({"funds":-5})"); }},
      {"wrong kind", [](eng::KeyValueStore& s) { s.set_int("GameSave", 55555); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_->failing = false;
    store_->clear();
    GameData::Init();
    c.damage(*store_);
    const std::optional<eng::KeyValueStore::Kind> kind = store_->kind_of("GameSave");
    const std::string stored = store_->get_string("GameSave");
    store_->failing = true;
    GameData::LoadGame();
    EXPECT_FALSE(GameData::SaveGame());
    EXPECT_NE(GameData::unsaved.error.find("could not be kept aside"), std::string::npos) << GameData::unsaved.error;
    EXPECT_EQ(store_->kind_of("GameSave"), kind);
    EXPECT_EQ(store_->get_string("GameSave"), stored);
    store_->failing = false;
    EXPECT_TRUE(GameData::SaveGame());
    EXPECT_TRUE(store_->has("GameSave.damaged.1"));
    EXPECT_EQ(store_->kind_of("GameSave.damaged.1"), kind);
    EXPECT_EQ(store_->get_string("GameSave.damaged.1"), stored);
  }
}

// A text far larger than any record is not parsed (a million planes would take gigabytes).
TEST_F(SaveStorageTest, HugeTextIsKeptAsideUnread) {
  std::string huge = R"({"funds":5,"planeSave":[)";
  for (int i = 0; i < 400'000; ++i) huge += "{},";
  huge += "{}]}";
  store_->set_string("GameSave", huge);
  const GAMESAVE fresh = GameData::gameSave;
  EXPECT_FALSE(GameData::LoadGame());
  EXPECT_EQ(GameData::gameSave, fresh);
  EXPECT_EQ(store_->get_string("GameSave.damaged.1"), huge);
  EXPECT_NE(eng::last_warning().find("larger than any record"), std::string::npos) << eng::last_warning();
}

}  // namespace
