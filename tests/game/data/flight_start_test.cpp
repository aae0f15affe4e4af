// The start of a flight from the hangar: fuel per mode, the performance check of the campaigns,
// what is counted, the figures handed over; "Mission.dat" and its checks; the replay's pair.
#include <gtest/gtest.h>

#include <bit>

#include "engine/storage/clock.h"
#include "engine/storage/kv_store.h"
#include "engine/storage/temp_folder.h"
#include "game/data/economy_timers.h"
#include "game/data/flight_start.h"
#include "game/data/game_data.h"
#include "game/data/game_modes.h"
#include "game/data/mission_file.h"
#include "game/data/replay_pair.h"

namespace {

using eng::test::spit;
using eng::test::TempFolder;

// Checks how a chosen flight is accepted or refused, what it costs, and how its launch figures
// reach a file and a stored replay. Choice builds a request and StartFlight judges it against the
// record: a refusal leaves the record untouched, while an accepted start takes the fuel and hands
// over the figures to fly with. The later tests turn such a launch into bytes and back, and check
// that a replay is offered only while the launch file beside it is its own. Each test begins with
// the default record.
class FlightStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no store attached, the tests work on the record in memory alone.
    GameData::store = nullptr;
    GameData::Init();
  }
  GAMESAVE& save() { return GameData::gameSave; }
};

// missionID has one slot for each campaign, so the mission is written only for a campaign's mode.
// Survival, free flight and the invalid modes used below would index outside the array.
MissionFile Choice(int mode, int mission, int plane, int map = 0) {
  MissionFile m;
  m.gameMode = mode;
  m.planeID = plane;
  m.mapID = map;
  if (mode >= 0 && mode < kCampaignCount) m.missionID[static_cast<size_t>(mode)] = mission;
  return m;
}

// Plane 4 is not owned, which training allows, while the planes of the other modes are marked as
// owned first. Fuel and the count of starts are set again for each case, so every cost is measured
// from 100 and every count from 7.
TEST_F(FlightStartTest, FuelPerModeAndWhatIsCounted) {
  struct Case {
    const char* name;
    MissionFile choice;
    int fuelCost;
    bool counted;  // a campaign start
  };
  const Case cases[] = {
      {"training mission 0", Choice(0, 0, 4), 2, true},
      {"training mission 9", Choice(0, 9, 4), 4, true},
      {"campaign 1 mission 10", Choice(1, 10, 0), 5, true},
      {"survival", Choice(kSurvivalMode, 0, 2, 3), 3, false},
      {"free flight", Choice(kFreeFlightMode, 0, 2, 1), 0, false},
  };
  // Plane 0 is worth only 16, so without this the mission's own demand could refuse the start
  // before any fuel is taken.
  GameData::campaignData[1].missionData[10].PV = 0;  // any plane may fly it here
  save().planeSave[0].state = PlaneState::Owned;
  save().planeSave[2].state = PlaneState::Owned;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save().fuel = 100;
    save().missionStarts = 7;
    const FlightStart s = StartFlight(save(), c.choice);
    ASSERT_EQ(s.refusal, StartRefusal::None);
    EXPECT_EQ(s.fuelCost, c.fuelCost);
    EXPECT_EQ(save().fuel, 100 - c.fuelCost);
    EXPECT_EQ(save().missionStarts, c.counted ? 8 : 7);
    EXPECT_EQ(s.campaign, c.counted);
  }
}

// The plane's value grows with the sum of its stages, whichever figures they belong to: {1, 0, 1,
// 0} makes 16 + 2 = 18. Meeting the demand exactly is enough.
TEST_F(FlightStartTest, CampaignsAskForThePerformanceValueTrainingDoesNot) {
  struct Case {
    const char* name;
    int mode, mission, plane;
    std::array<int, 4> stages;
    StartRefusal refusal;
  };
  // Plane 0 is worth 16 at stage 0 and 1 more per stage; campaign 1's mission 1 asks for 18.
  const Case cases[] = {
      {"16 for 16", 1, 0, 0, {0, 0, 0, 0}, StartRefusal::None},
      {"16 for 18", 1, 1, 0, {0, 0, 0, 0}, StartRefusal::LowPerformance},
      {"17 for 18", 1, 1, 0, {1, 0, 0, 0}, StartRefusal::LowPerformance},
      {"18 for 18 with two stages", 1, 1, 0, {1, 0, 1, 0}, StartRefusal::None},
      {"campaign 2: 16 for 22", 2, 3, 1, {0, 0, 0, 0}, StartRefusal::LowPerformance},
      {"training: 32 is not asked", 0, 5, 0, {0, 0, 0, 0}, StartRefusal::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts again from the defaults, so the fuel taken and the stages set by one case do not
    // reach the next.
    GameData::Init();
    // Owned in every case, so that a refusal can only come from the performance value.
    save().planeSave[static_cast<size_t>(c.plane)].state = PlaneState::Owned;
    save().planeSave[static_cast<size_t>(c.plane)].upgradeStage.assign(c.stages.begin(), c.stages.end());
    const GAMESAVE before = save();
    const FlightStart s = StartFlight(save(), Choice(c.mode, c.mission, c.plane));
    EXPECT_EQ(s.refusal, c.refusal);
    if (c.refusal != StartRefusal::None) {
      EXPECT_EQ(save(), before) << "a refusal charges nothing";
    }
  }
}

TEST_F(FlightStartTest, RefusalsChangeNothing) {
  const std::pair<MissionFile, StartRefusal> cases[] = {
      {Choice(0, 0, 4), StartRefusal::NoFuel},               // costs 2, holds 1
      {Choice(0, 10, 4), StartRefusal::NoSuchFlight},        // training has missions 0-9
      {Choice(5, 0, 4), StartRefusal::NoSuchFlight},         // no campaign 5
      {Choice(15, 0, 4), StartRefusal::NoSuchFlight},        // no such mode
      {Choice(0, 0, 14), StartRefusal::NoSuchFlight},        // no plane 14
      {Choice(kFreeFlightMode, 0, -1), StartRefusal::NoSuchFlight},
      {Choice(1, 0, 2), StartRefusal::NotOwned},              // training lends planes, campaign 1 does not
      {Choice(kSurvivalMode, 0, 5), StartRefusal::NotOwned},
  };
  // One unit is too little for the first case, yet the others must still give their own reasons.
  // Survival, which took 3 in the test above, answers NotOwned here, so ownership is judged before
  // fuel.
  save().fuel = 1;
  // One copy serves all cases, because none of them may change the record.
  const GAMESAVE before = save();
  for (const auto& [choice, refusal] : cases) {
    EXPECT_EQ(StartFlight(save(), choice).refusal, refusal) << "mode " << choice.gameMode << " plane " << choice.planeID;
    EXPECT_EQ(save(), before);
  }
  save().fuel = 0;
  // Owned, so that only the empty tank could stand in the way.
  save().planeSave[2].state = PlaneState::Owned;
  EXPECT_EQ(StartFlight(save(), Choice(kFreeFlightMode, 0, 2)).refusal, StartRefusal::None) << "free flight is free";
}

TEST_F(FlightStartTest, TheFlightGetsTheStagesEvenInTraining) {
  // Each figure is its base plus the stage times its step, so 2 and 5 add that many steps and 0
  // leaves the base. Plane 4 is not owned here, and its stages count all the same.
  save().planeSave[4].upgradeStage = {2, 0, 5, 1};
  const FlightStart s = StartFlight(save(), Choice(0, 0, 4));
  const PLANEDATA& p = GameData::planeData[4];
  EXPECT_FLOAT_EQ(s.launch.playerSpec[0], p.spec[0] + 2 * p.plus[0]);
  EXPECT_FLOAT_EQ(s.launch.playerSpec[1], p.spec[1]);
  EXPECT_FLOAT_EQ(s.launch.playerSpec[2], p.spec[2] + 5 * p.plus[2]);
  EXPECT_FLOAT_EQ(s.launch.playerSpec[3], p.spec[3] + p.plus[3]);
  EXPECT_EQ(s.secWeapon, GameData::campaignData[0].missionData[0].sec_weapon);
}

// A launch that passes every check, with plane 13 and training mission 9 at the upper ends of
// their ranges. The whole numbers all differ, so two fields swapped in the file would show.
MissionFile Sample() {
  MissionFile m;
  m.gameMode = 1;
  m.mapID = 3;
  m.skyID = 2;
  m.planeID = 13;
  m.missionID = {9, 19, 4};
  m.playerSpec = {0.4f, 0.44f, 0.48f, 0.6f};
  return m;
}

// Eleven values of 4 bytes make the 44: mode, map, sky and plane at 0 to 12, the three missions at
// 16 to 24, the four figures at 28 to 40.
TEST_F(FlightStartTest, MissionFileIs44BytesAndItsElevenValuesComeBack) {
  TempFolder folder;
  const MissionFile m = Sample();
  ASSERT_EQ(WriteMissionFile(folder / kMissionFileName, m), "");
  EXPECT_EQ(std::filesystem::file_size(folder / kMissionFileName), 44u);
  const std::vector<uint8_t> bytes = EncodeMission(m);
  EXPECT_EQ(bytes[0], 1);       // gameMode, little-endian
  EXPECT_EQ(bytes[12], 13);     // planeID at offset 12
  EXPECT_EQ(bytes[20], 19);     // missionID[1] at offset 20
  // Puts the four bytes together, lowest first, and compares them with the float's bit pattern, so
  // the value must be exact and not merely close.
  EXPECT_EQ(bytes[28] | bytes[29] << 8 | bytes[30] << 16 | bytes[31] << 24, static_cast<int>(std::bit_cast<uint32_t>(0.4f)));
  const MissionRead back = ReadMissionFile(folder / kMissionFileName);
  EXPECT_EQ(back.error, "");
  EXPECT_EQ(back.mission, m);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{kMissionFileName}) << "no temporary file is left";
}

TEST_F(FlightStartTest, ALongerOldFileIsReplacedWhole) {
  TempFolder folder;
  // Writing over the first 44 bytes in place would leave 16 old ones behind and the size at 60.
  spit(folder / kMissionFileName, std::string(60, '\x7f'));
  ASSERT_EQ(WriteMissionFile(folder / kMissionFileName, Sample()), "");
  EXPECT_EQ(std::filesystem::file_size(folder / kMissionFileName), 44u);
}

// Each case spoils one value of an otherwise valid launch, so the error can only come from that
// value. The figure that is no number matters by itself: it compares false with any limit, so a
// check that only asks whether it is too small or too large would let it pass.
TEST_F(FlightStartTest, DamagedMissionFilesAreRefused) {
  struct Case {
    const char* name;
    size_t offset;
    uint32_t value;
  };
  const Case cases[] = {
      {"an unknown mode", 0, 7},
      {"a negative map", 4, 0xffffffffu},
      {"plane 14", 12, 14},
      {"training mission 10", 16, 10},
      {"a figure that is no number", 28, 0x7fc00000u},
      {"a figure beyond any plane", 40, std::bit_cast<uint32_t>(1000.0f)},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = EncodeMission(Sample());
    // Writes the value lowest byte first, the order the file uses, over the 4 bytes at the offset.
    for (int i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
    EXPECT_NE(DecodeMission(bytes).error, "") << c.name;
  }
  const std::vector<uint8_t> bytes = EncodeMission(Sample());
  // One byte short of the full 44.
  EXPECT_NE(DecodeMission(std::span(bytes).first(43)).error, "") << "truncated";
  EXPECT_NE(DecodeMission({}).error, "") << "empty";
  TempFolder folder;
  EXPECT_NE(ReadMissionFile(folder / kMissionFileName).error, "") << "missing";
}

// Follows one folder through its states. Without a launch file a replay is accepted as it is. Once
// there is one, it must be valid and the store must mark it as belonging to the replay: the next
// flight overwrites the same file, and its plane or mission would not fit the recorded commands.
TEST_F(FlightStartTest, AReplayIsOfferedOnlyWithItsOwnFlightsLaunch) {
  TempFolder folder;
  auto store = eng::KeyValueStore::in_memory();
  EXPECT_NE(FindStoredReplay(*store, folder.path()).error, "") << "nothing stored";
  spit(folder / "Replay.dat", std::string(4, '\0'));
  StoredReplay old = FindStoredReplay(*store, folder.path());
  EXPECT_EQ(old.error, "") << "a folder from before the launch file replays over the keys";
  // False tells the caller that no launch came from the folder, so it must not rely on the launch
  // field.
  EXPECT_FALSE(old.launchFile);

  // Flight A saves its replay: the pair is whole.
  ASSERT_EQ(PairReplayWithLaunch(*store, folder.path(), Sample()), "");
  StoredReplay a = FindStoredReplay(*store, folder.path());
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(a.launch, Sample());
  // Flight B starts from the menu and writes its launch; its replay is never saved.
  MarkReplayUnpaired(*store);
  // Valid in itself and different only in its plane, so the refusal below comes from the missing
  // mark and not from the file's contents.
  MissionFile b = Sample();
  b.planeID = 2;
  ASSERT_EQ(WriteMissionFile(folder / kMissionFileName, b), "");
  EXPECT_NE(FindStoredReplay(*store, folder.path()).error, "") << "A's commands must not fly B's launch";
  // A damaged launch file is refused even when marked.
  store->set_int(kReplayPairedKey, 1);
  // The mark was just set by hand, so here the contents alone must cause the refusal.
  spit(folder / kMissionFileName, "short");
  EXPECT_NE(FindStoredReplay(*store, folder.path()).error, "");
}

}  // namespace
