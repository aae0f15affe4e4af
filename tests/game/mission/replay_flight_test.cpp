// Replays flown in the real "Mission" scene: a flight (scripted input, the autopilot, a crash)
// stores its replay as the headless run does when it ends, the same launch is loaded again with
// "Replay" = 1, and the replay must hash the same as the flight at every step and end the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/mission_file.h"
#include "game/data/replay_pair.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/replay_file.h"
#include "game/mission/direct_launch.h"
#include "game/mission/flight_run.h"
#include "game/mission/launch_keys.h"
#include "game/mission/replay_launch.h"
#include "game/platform/platform.h"
#include "support/flight_scenes.h"

namespace fs = std::filesystem;

namespace {

struct Flown {
  std::vector<uint64_t> hashes;  // after each step
  nlohmann::ordered_json report;
};

struct ReplayCase {
  const char* name;
  DirectLaunch launch;       // mode, mission, map, sky, plane
  const char* script;        // scripted input, or null for the autopilot
  int stepLimit;
  int endsInState;           // the flight's gameState at its end
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// The real "Mission" scene in a headless engine, with an in-memory store and a data folder of
// the test's own.
class ReplayWorld : public ::testing::Test {
 protected:
  virtual std::string Name() const = 0;
  void SetUp() override {
    flight_test::reset_world();
    pilot::InstallPilotRoutines();
    eng::set_key_value_store(store.get());
    GameData::store = store.get();
    GameData::gameSaveExists = false;
    GameData::Init();
    eng::set_asset_library(&flight_test::assets());
    folder = fs::temp_directory_path() / ("propwash-replay-flight-" + std::to_string(::getpid()) + "-" + Name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    keptFolder = Platform::Shell().dataFolder;
    Platform::Shell().dataFolder = folder;
    engine.set_headless(true);
    engine.set_loader(&loader);
    // As the game does at every load: the same numbers for the flight and its replay.
    engine.on_scene_loaded([](eng::Scene& scene) {
      eng::random().seed_with(0x5eed);
      scene.system<eng::PhysicsWorld>();
    });
  }
  void TearDown() override {
    engine.scene().clear_for_load();
    eng::input().clear_overrides();
    Platform::Shell().dataFolder = keptFolder;
    eng::set_asset_library(nullptr);
    GameData::store = nullptr;
    eng::set_key_value_store(nullptr);
    fs::remove_all(folder);
  }

  // Loads "Mission" with the stored keys and flies it to its end or `limit` steps.
  Flown Fly(const FlightRunOptions& options, size_t limit) {
    Flown f;
    eng::input().clear_overrides();
    EXPECT_TRUE(engine.load_scene_now("Mission"));
    FlightRun run(options);
    EXPECT_EQ(run.Prepare(), "");
    eng::Scene& scene = engine.scene();
    for (size_t step = 0; step < limit; ++step) {
      run.BeforeStep(scene, static_cast<int64_t>(step));
      engine.frame(0);
      f.hashes.push_back(FlightStateHash(scene));
      if (run.Finished(scene)) break;
    }
    run.End(scene);
    run.Report(scene, f.report);
    return f;
  }

  std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::in_memory();
  eng::AssetSceneLoader loader{flight_test::assets()};
  eng::Engine engine;
  fs::path folder, keptFolder;
};

class ReplayFlight : public ReplayWorld, public ::testing::WithParamInterface<ReplayCase> {
 protected:
  std::string Name() const override { return GetParam().name; }
};

TEST_P(ReplayFlight, TheReplayFliesTheFlightAgainExactly) {
  const ReplayCase& c = GetParam();
  ASSERT_EQ(WriteDirectLaunch(*store, c.launch), "");
  FlightRunOptions live;
  if (c.script) {
    live.inputFile = (folder / "input.txt").string();
    std::ofstream(live.inputFile) << c.script;
  } else {
    live.autopilot = true;
  }
  const Flown flight = Fly(live, static_cast<size_t>(c.stepLimit));
  ASSERT_EQ(flight.report["gameState"], c.endsInState) << flight.report.dump();
  ASSERT_EQ(flight.report["replay"]["saved"], true) << flight.report.dump();
  ASSERT_TRUE(fs::exists(folder / kReplayFileName));

  store->set_int(LaunchKeyName::Replay, 1);
  const Flown replay = Fly(FlightRunOptions{}, flight.hashes.size());
  EXPECT_EQ(replay.report["replay"]["played"], flight.report["replay"]["frames"]);
  ASSERT_EQ(replay.hashes.size(), flight.hashes.size()) << "the replay ended at another step";
  for (size_t k = 0; k < flight.hashes.size(); ++k)
    ASSERT_EQ(replay.hashes[k], flight.hashes[k]) << "the replay left the flight at step " << k << " of "
                                                  << flight.hashes.size();
  for (const char* key : {"gameState", "obj_index", "objectiveType", "failReason", "planeKills", "distance", "stateHash"})
    EXPECT_EQ(replay.report[key], flight.report[key]) << key;
  EXPECT_EQ(replay.report["rewardPaid"], 0) << "a replay pays nothing";
  EXPECT_EQ(replay.report["saveChanged"].size(), 0u) << "nor counts anything: " << replay.report["saveChanged"].dump();
}

// Take-off, climb, gear, a turn, the guns, a release and the camera key, on the first training
// mission, with the stick thrown on the very last step (the replay must play that frame too);
// and a dive into the sea on the fourth.
constexpr char kScripted[] =
    "100 Trigger -1\n140 Trigger 0\n450 Vertical -0.4\n600 Vertical -0.1\n640 press Fire3\n641 release Fire3\n"
    "700 Horizontal 0.6\n800 Horizontal 0\n900 press Fire1\n1000 release Fire1\n1100 press Fire2\n"
    "1101 release Fire2\n1200 press Jump\n1201 release Jump\n1999 Horizontal 1\n";
constexpr char kDive[] = "100 Trigger -1\n140 Trigger 0\n450 Vertical -0.4\n600 Vertical 1\n";

INSTANTIATE_TEST_SUITE_P(
    Flights, ReplayFlight,
    ::testing::Values(ReplayCase{"Scripted", {0, 0, 0, 0, 4}, kScripted, 2000, 2},
                      ReplayCase{"Crash", {0, 3, 0, 0, 4}, kDive, 5000, 4},
                      ReplayCase{"Training0", {0, 0, 0, 0, 4}, nullptr, 30000, 3},
                      ReplayCase{"Training1", {0, 1, 0, 0, 4}, nullptr, 30000, 3},
                      ReplayCase{"Training2", {0, 2, 0, 0, 4}, nullptr, 30000, 3},
                      ReplayCase{"Training3", {0, 3, 0, 0, 4}, nullptr, 30000, 3},
                      ReplayCase{"Training4", {0, 4, 0, 0, 4}, nullptr, 30000, 3},
                      ReplayCase{"Dogfight", {1, 0, 0, 0, 0}, nullptr, 30000, 3}),
    [](const ::testing::TestParamInfo<ReplayCase>& param) { return std::string(param.param.name); });

// "Replay.dat" and "Mission.dat" are kept as one flight's pair: a later flight's launch never
// meets an earlier flight's commands, and the replay flies from the launch file whatever keys a
// later launch left in the store.
class ReplayPair : public ReplayWorld {
 protected:
  std::string Name() const override { return "Pair"; }
};

TEST_F(ReplayPair, TheReplayFliesItsOwnFlightsLaunch) {
  ASSERT_EQ(WriteDirectLaunch(*store, DirectLaunch{0, 0, 0, 0, 4}), "");
  FlightRunOptions live;
  live.inputFile = (folder / "input.txt").string();
  std::ofstream(live.inputFile) << kScripted;
  const Flown flight = Fly(live, 2000);
  ASSERT_EQ(flight.report["replay"]["saved"], true) << flight.report.dump();
  const MissionRead kept = ReadMissionFile(folder / kMissionFileName);
  ASSERT_EQ(kept.error, "");
  EXPECT_EQ(kept.mission.planeID, 4);
  EXPECT_EQ(store->get_int(kReplayPairedKey, -1), 1);

  // A later launch leaves its keys (another plane, another mission) but is never flown.
  ASSERT_EQ(WriteDirectLaunch(*store, DirectLaunch{0, 3, 0, 0, 2}), "");
  ASSERT_EQ(WriteReplayKeys(*store, folder, true), "");
  EXPECT_EQ(store->get_int(LaunchKeyName::PlaneID, -1), 4);
  EXPECT_EQ(store->get_int(LaunchKeyName::MissionID0, -1), 0);
  const Flown replay = Fly(FlightRunOptions{}, flight.hashes.size());
  ASSERT_EQ(replay.hashes.size(), flight.hashes.size());
  EXPECT_EQ(replay.hashes.back(), flight.hashes.back()) << "the replay flew the stored flight";

  // A later flight that starts and ends without keeping its replay unpairs the files.
  ASSERT_EQ(WriteDirectLaunch(*store, DirectLaunch{0, 3, 0, 0, 2}), "");
  ASSERT_TRUE(engine.load_scene_now("Mission"));
  engine.frame(0);
  EXPECT_EQ(store->get_int(kReplayPairedKey, -1), 0);
  EXPECT_NE(WriteReplayKeys(*store, folder, true), "");
  EXPECT_NE(WriteReplayKeys(*store, folder, false), "") << "nor does --replay fly the pair";
  EXPECT_EQ(store->get_int(LaunchKeyName::Replay, -1), 0) << "nothing was written";
}

TEST_F(ReplayPair, WithoutALaunchFileTheCommandLineReplaysOverTheStoredKeys) {
  std::ofstream(folder / kReplayFileName) << std::string(4, '\0');
  EXPECT_NE(WriteReplayKeys(*store, folder, true), "") << "the menu needs the launch file";
  EXPECT_EQ(WriteReplayKeys(*store, folder, false), "");
  EXPECT_EQ(store->get_int(LaunchKeyName::Replay, -1), 1);
  std::ofstream(folder / kMissionFileName) << "damaged";
  store->set_int(kReplayPairedKey, 1);
  EXPECT_NE(WriteReplayKeys(*store, folder, false), "") << "a damaged launch file is refused, not passed over";
}

}  // namespace
