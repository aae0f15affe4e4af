// The settings and return keys the menu reads: stored values are taken, damaged ones (the wrong
// kind, out of range) fall back to the record's value and, for settings, are stored again.
#include "game/menu/menu_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/storage/kv_store.h"

namespace {

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Every value chosen here differs from its default, so a setting that was not stored or not read
// back cannot pass unnoticed.
TEST(MenuSettings, StoredValuesRoundTrip) {
  auto store = eng::KeyValueStore::in_memory();
  MenuRecord chosen;
  chosen.controlMode = 1;
  chosen.invertY = 1;
  chosen.volume_music = 0.35f;
  chosen.IGM = 1;
  chosen.RPM = 0;
  ASSERT_TRUE(StoreSettings(*store, chosen));
  MenuRecord next;  // the next start of the menu
  // ReadSettings returns the keys it had to repair, so an empty list means that each stored value
  // was accepted as it was.
  EXPECT_TRUE(ReadSettings(*store, next).empty());
  EXPECT_EQ(next.controlMode, 1);
  EXPECT_EQ(next.invertY, 1);
  EXPECT_FLOAT_EQ(next.volume_music, 0.35f);
  EXPECT_EQ(next.IGM, 1);
  EXPECT_EQ(next.RPM, 0);
}

TEST(MenuSettings, AbsentKeysKeepTheDefaults) {
  auto store = eng::KeyValueStore::in_memory();
  MenuRecord r;
  EXPECT_TRUE(ReadSettings(*store, r).empty());
  EXPECT_EQ(r.controlMode, 0);
  EXPECT_EQ(r.invertY, 0);
  EXPECT_FLOAT_EQ(r.volume_music, 0.6f);
  EXPECT_EQ(r.IGM, 0);
  EXPECT_EQ(r.RPM, 1);
  EXPECT_TRUE(store->keys().empty());  // reading writes nothing that was not damaged
}

// Each case damages one key, either with a value out of range, such as 2 for a switch or 1.5 for
// the volume, or with the wrong type. The right number in the wrong type is refused too: IGM as
// the float 1.0 and the volume as the integer 1.
TEST(MenuSettings, DamagedValuesFallBackAndAreStoredAgain) {
  struct Case {
    const char* key;
    // A plain function pointer is enough here, because the lambdas in the table capture nothing
    // and convert to one.
    void (*damage)(eng::KeyValueStore&, const char*);
  };
  const Case cases[] = {
      {"InvertY", [](eng::KeyValueStore& s, const char* k) { s.set_int(k, 2); }},
      {"InvertY", [](eng::KeyValueStore& s, const char* k) { s.set_string(k, "yes"); }},
      {"ControlMode", [](eng::KeyValueStore& s, const char* k) { s.set_int(k, -1); }},
      {"IGM", [](eng::KeyValueStore& s, const char* k) { s.set_float(k, 1.0f); }},
      {"RPM", [](eng::KeyValueStore& s, const char* k) { s.set_int(k, 7); }},
      {"volume_music", [](eng::KeyValueStore& s, const char* k) { s.set_float(k, 1.5f); }},
      {"volume_music", [](eng::KeyValueStore& s, const char* k) { s.set_float(k, std::nanf("")); }},
      {"volume_music", [](eng::KeyValueStore& s, const char* k) { s.set_int(k, 1); }},
      {"tips_i", [](eng::KeyValueStore& s, const char* k) { s.set_int(k, -3); }},
  };
  for (const Case& c : cases) {
    // A new store for each case leaves exactly one damaged key in it, which is why exactly one
    // repair is expected.
    auto store = eng::KeyValueStore::in_memory();
    c.damage(*store, c.key);
    MenuRecord r;
    const MenuRecord defaults;
    const auto repaired = ReadSettings(*store, r);
    EXPECT_TRUE(Contains(repaired, c.key)) << c.key;
    EXPECT_EQ(repaired.size(), 1u) << c.key;
    MenuRecord again;  // the rewritten value reads back cleanly
    // The second read uses a new record on the same store. It finds nothing to repair only if the
    // first read wrote the fallback back.
    EXPECT_TRUE(ReadSettings(*store, again).empty()) << c.key;
    EXPECT_EQ(again.invertY, defaults.invertY);
    EXPECT_EQ(again.controlMode, defaults.controlMode);
    EXPECT_EQ(again.IGM, defaults.IGM);
    EXPECT_EQ(again.RPM, defaults.RPM);
    EXPECT_EQ(again.tips_i, defaults.tips_i);
    EXPECT_FLOAT_EQ(again.volume_music, defaults.volume_music);
  }
}

// The fallback is what the record held before the read and not a fixed 0: with the record at 1, a
// stored 5 is replaced by 1 in both places.
TEST(MenuSettings, ADamagedControlModeFallsBackToTheConfiguredOne) {
  auto store = eng::KeyValueStore::in_memory();
  store->set_int("ControlMode", 5);
  MenuRecord r;
  r.controlMode = 1;  // what the scene is configured with
  ReadSettings(*store, r);
  EXPECT_EQ(r.controlMode, 1);
  EXPECT_EQ(store->get_int("ControlMode"), 1);
}

// The bounds are passed in: the number of missions in each campaign and the number of planes. An
// index equal to its count is already out of range, so mission 19 of 20 is taken while mission 20
// and plane 14 are not.
TEST(MenuReturnKeys, ReadBackTheFlightsChoiceAndRefuseWhatDoesNotExist) {
  auto store = eng::KeyValueStore::in_memory();
  const std::vector<int> missions{10, 20, 20};
  store->set_int("GameMode", 1);
  store->set_int("MapID", 3);
  store->set_int("MissionID0", 4);
  store->set_int("MissionID1", 19);
  store->set_int("MissionID2", 20);  // campaign 2 has missions 0..19
  store->set_int("SkyID", 2);
  store->set_int("PlaneID", 14);     // planes 0..13
  store->set_int("MissionPassed", 1);
  store->set_int("MenuID", 10);
  MenuRecord r;
  // The 7 is neither the default nor the stored 20, so finding it afterwards proves that the
  // refused key left the record alone.
  r.missionID = {0, 0, 7};
  EXPECT_EQ(ReadReturnKeys(*store, r, missions, 14), 10);
  EXPECT_EQ(r.gameMode, 1);
  EXPECT_EQ(r.mapID, 3);
  EXPECT_EQ(r.missionID[0], 4);
  EXPECT_EQ(r.missionID[1], 19);
  EXPECT_EQ(r.missionID[2], 7);
  EXPECT_EQ(r.skyID, 2);
  EXPECT_EQ(r.planeID, 0);
  EXPECT_EQ(r.missionPassed, 1);

  // Numbers between and beyond the accepted modes are refused one by one. The record starts each
  // time at 20, which must survive.
  for (int badMode : {3, 15, 31, -1}) {
    store->set_int("GameMode", badMode);
    MenuRecord m;
    m.gameMode = 20;
    ReadReturnKeys(*store, m, missions, 14);
    EXPECT_EQ(m.gameMode, 20) << badMode;
  }
  // The digits are right but the type is not, so the key counts as unusable and the function
  // returns 0, the main screen.
  store->set_string("MenuID", "10");
  MenuRecord k;
  EXPECT_EQ(ReadReturnKeys(*store, k, missions, 14), 0);
}

}  // namespace
