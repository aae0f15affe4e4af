/*
 * Checks how launch parameters travel through a key-value store. WriteLaunchKeys saves one group
 * of fields at a time, and ReadLaunchKeys lays the stored keys over parameters that already hold
 * the scene's values. An absent key leaves most fields as they were, but the replay flag and the
 * calibration get fixed values instead. Every test builds its own in-memory store, so no key
 * carries over from one test to another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "game/mission/launch_keys.h"

using Kind = eng::KeyValueStore::Kind;

namespace {

// The mission scene's values before any key is read, with a few set as a scene might.
LaunchParams SceneValues() {
  LaunchParams p;
  p.playerID = 5;
  p.missionID[1] = 7;
  p.playerSpec[2] = 0.3f;
  // Set to 1 so that a read which finds no usable "Replay" key visibly turns it back to 0.
  p.isReplay = 1;
  return p;
}

// Neighbouring elements of missionID and playerSpec all differ, so a key written or read under the
// wrong index shows up in the round trip.
LaunchParams EveryFieldChanged() {
  LaunchParams p;
  p.gameMode = 2;
  p.missionID[0] = 3; p.missionID[1] = 11; p.missionID[2] = 19;
  p.mapID = 4;
  p.skyID = 2;
  p.playerID = 13;
  p.playerSpec[0] = 0.56f; p.playerSpec[1] = 0.4f; p.playerSpec[2] = 0.48f; p.playerSpec[3] = 0.52f;
  p.controlMode = 1;
  p.invertY = 1;
  p.calibrate = {-0.5f, -0.8f};
  p.isReplay = 1;
  p.volume_music = 0.25f;
  p.IGM = 1;
  p.RPM = 0;
  p.menuID = 10;
  p.missionPassed = 1;
  p.secWeapon = 3;
  return p;
}

// Compares the fields that the mission scene reads back. menuID, missionPassed and secWeapon are
// left out, since the round-trip test looks for those in the store itself. Floats are compared
// exactly, so the store has to return the very value it was given.
void ExpectSameFlight(const LaunchParams& a, const LaunchParams& b) {
  EXPECT_EQ(a.gameMode, b.gameMode);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.missionID[i], b.missionID[i]) << i;
  EXPECT_EQ(a.mapID, b.mapID);
  EXPECT_EQ(a.skyID, b.skyID);
  EXPECT_EQ(a.playerID, b.playerID);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.playerSpec[i], b.playerSpec[i]) << i;
  EXPECT_EQ(a.controlMode, b.controlMode);
  EXPECT_EQ(a.invertY, b.invertY);
  EXPECT_EQ(a.calibrate.x, b.calibrate.x);
  EXPECT_EQ(a.calibrate.y, b.calibrate.y);
  EXPECT_EQ(a.isReplay, b.isReplay);
  EXPECT_EQ(a.volume_music, b.volume_music);
  EXPECT_EQ(a.IGM, b.IGM);
  EXPECT_EQ(a.RPM, b.RPM);
}

// The round trip and the key table both loop over this list. A new group has to be added here too,
// or neither test will exercise it.
constexpr LaunchKeyGroup kAllGroups[] = {LaunchKeyGroup::Flight,      LaunchKeyGroup::Campaign, LaunchKeyGroup::Settings,
                                         LaunchKeyGroup::Control,     LaunchKeyGroup::Calibration,
                                         LaunchKeyGroup::Return,      LaunchKeyGroup::Passed};

}  // namespace

TEST(LaunchKeys, EmptyStoreGivesALiveFlightWithTheDefaultCalibrationAndKeepsSceneValues) {
  auto store = eng::KeyValueStore::in_memory();
  LaunchParams p = SceneValues();
  // Differs from the default pair, so the -0.7071 expected below must have been put there by the
  // read.
  p.calibrate = {0.1f, 0.2f};
  ReadLaunchKeys(*store, p);
  EXPECT_EQ(p.isReplay, 0);  // "Replay" is read whether or not it is there
  EXPECT_EQ(p.calibrate.x, -0.7071f);
  EXPECT_EQ(p.calibrate.y, -0.7071f);
  EXPECT_EQ(p.playerID, 5);
  EXPECT_EQ(p.missionID[1], 7);
  EXPECT_EQ(p.playerSpec[2], 0.3f);
  // SceneValues does not set gameMode, volume_music, RPM or IGM, so these four expectations do not
  // rest on the fixture.
  EXPECT_EQ(p.gameMode, 0);
  EXPECT_EQ(p.volume_music, 1.0f);
  EXPECT_EQ(p.RPM, 1);
  EXPECT_EQ(p.IGM, 0);
}

TEST(LaunchKeys, WrittenGroupsReadBackIntoTheSameFlight) {
  auto store = eng::KeyValueStore::in_memory();
  const LaunchParams written = EveryFieldChanged();
  // All groups go into the same store one after another, so writing a later group must not remove
  // the keys of an earlier one.
  for (LaunchKeyGroup g : kAllGroups) WriteLaunchKeys(*store, written, g);
  // Starts from other values than those written: playerID is 5 here and 13 in the store, so a key
  // that is lost on the way leaves a visible difference.
  LaunchParams read = SceneValues();
  ReadLaunchKeys(*store, read);
  ExpectSameFlight(read, written);
  EXPECT_EQ(read.menuID, 0) << "the mission scene does not read what it writes for the menu";
  EXPECT_EQ(store->get_int("MenuID"), 10);
  EXPECT_EQ(store->get_int("MissionPassed"), 1);
  EXPECT_EQ(store->get_int("SecWeapon"), 3);
}

// Tries each of the 22 keys against each of the 7 groups. The key must appear with its kind when
// its own group is written and be absent after any other, so no group can overwrite another's
// keys.
TEST(LaunchKeys, EachKeyIsStoredUnderItsNameAndKindByItsGroupOnly) {
  struct Case { const char* key; Kind kind; LaunchKeyGroup group; };
  const Case cases[] = {
      {"GameMode", Kind::Int, LaunchKeyGroup::Flight},       {"MissionID0", Kind::Int, LaunchKeyGroup::Flight},
      {"MissionID1", Kind::Int, LaunchKeyGroup::Flight},     {"MissionID2", Kind::Int, LaunchKeyGroup::Flight},
      {"MapID", Kind::Int, LaunchKeyGroup::Flight},          {"SkyID", Kind::Int, LaunchKeyGroup::Flight},
      {"PlaneID", Kind::Int, LaunchKeyGroup::Flight},        {"playerSpec0", Kind::Float, LaunchKeyGroup::Flight},
      {"playerSpec1", Kind::Float, LaunchKeyGroup::Flight},  {"playerSpec2", Kind::Float, LaunchKeyGroup::Flight},
      {"playerSpec3", Kind::Float, LaunchKeyGroup::Flight},  {"Replay", Kind::Int, LaunchKeyGroup::Flight},
      {"SecWeapon", Kind::Int, LaunchKeyGroup::Campaign},    {"InvertY", Kind::Int, LaunchKeyGroup::Settings},
      {"volume_music", Kind::Float, LaunchKeyGroup::Settings}, {"IGM", Kind::Int, LaunchKeyGroup::Settings},
      {"RPM", Kind::Int, LaunchKeyGroup::Settings},          {"ControlMode", Kind::Int, LaunchKeyGroup::Control},
      {"CalibX", Kind::Float, LaunchKeyGroup::Calibration},  {"CalibY", Kind::Float, LaunchKeyGroup::Calibration},
      {"MenuID", Kind::Int, LaunchKeyGroup::Return},         {"MissionPassed", Kind::Int, LaunchKeyGroup::Passed},
  };
  // Ties this table to the real key list by length, so a key added to only one of them fails here
  // before the loop.
  EXPECT_EQ(LaunchKeys().size(), std::size(cases)) << "a key is missing from this table or from the key list";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    for (LaunchKeyGroup g : kAllGroups) {
      // A fresh store for every group, so a key that is found can only have come from the group
      // just written.
      auto store = eng::KeyValueStore::in_memory();
      WriteLaunchKeys(*store, EveryFieldChanged(), g);
      if (g == c.group)
        EXPECT_EQ(store->kind_of(c.key), c.kind);
      else
        EXPECT_FALSE(store->has(c.key));
    }
  }
}

// The stored values win over the scene's: PlaneID 9 replaces the 5 that SceneValues put in
// playerID.
TEST(LaunchKeys, PresentKeysOverrideTheSceneValues) {
  auto store = eng::KeyValueStore::in_memory();
  store->set_int("Replay", 1);
  store->set_int("PlaneID", 9);
  store->set_float("CalibX", -0.2f);
  store->set_float("CalibY", -0.9f);
  store->set_float("playerSpec3", 0.85f);
  LaunchParams p = SceneValues();
  ReadLaunchKeys(*store, p);
  EXPECT_EQ(p.isReplay, 1);
  EXPECT_EQ(p.playerID, 9);
  EXPECT_EQ(p.calibrate.x, -0.2f);
  EXPECT_EQ(p.calibrate.y, -0.9f);
  EXPECT_EQ(p.playerSpec[3], 0.85f);
}

// CalibX decides whether calibration is read at all. With only CalibY stored, its -0.6 is ignored
// and both axes get -0.7071; with only CalibX, x becomes -0.3 and y falls back to -0.7071.
TEST(LaunchKeys, CalibrationIsTakenOnlyAsAPair) {
  struct Case { const char* what; bool x; bool y; eng::Vec2 expected; };
  const Case cases[] = {
      {"both", true, true, {-0.3f, -0.6f}},
      {"only CalibY", false, true, {-0.7071f, -0.7071f}},
      {"only CalibX", true, false, {-0.3f, -0.7071f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = eng::KeyValueStore::in_memory();
    if (c.x) store->set_float("CalibX", -0.3f);
    if (c.y) store->set_float("CalibY", -0.6f);
    LaunchParams p;
    ReadLaunchKeys(*store, p);
    EXPECT_EQ(p.calibrate.x, c.expected.x);
    EXPECT_EQ(p.calibrate.y, c.expected.y);
  }
}

// Each key is stored with a kind other than its own, and the outcome matches an empty store:
// playerID keeps the scene's 5, the string "1" does not turn replay on, and the integer 0 does not
// mute the music.
TEST(LaunchKeys, KeyOfTheWrongKindCountsAsAbsent) {
  auto store = eng::KeyValueStore::in_memory();
  store->set_float("PlaneID", 3.0f);
  store->set_string("Replay", "1");
  store->set_int("volume_music", 0);
  LaunchParams p = SceneValues();
  ReadLaunchKeys(*store, p);
  EXPECT_EQ(p.playerID, 5);
  EXPECT_EQ(p.isReplay, 0);
  EXPECT_EQ(p.volume_music, 1.0f);
  EXPECT_NE(eng::last_warning().find("wrong kind"), std::string::npos);
}
