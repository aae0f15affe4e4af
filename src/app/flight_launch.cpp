/*
 * Settles which scene a run starts in, hands the flight's parameters over through the key-value
 * store, and runs a headless flight to its exit status. choose_start only decides and tries the
 * script files; write_launch_keys then fills the store. The seed functions share one stored seed:
 * a live flight leaves it there, and a replay draws from it again. run_headless_flight steps the
 * engine, saves, reports, and ranks what went wrong into one status.
 */
#include "app/flight_launch.h"

#include <charconv>
#include <cstdio>

#include "app/run_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/flight/replay_file.h"
#include "game/mission/direct_launch.h"
#include "game/mission/flight_run.h"
#include "game/mission/game_control.h"
#include "game/mission/input_script.h"
#include "game/mission/launch_keys.h"
#include "game/mission/replay_launch.h"
#include "game/menu/menu_script.h"

namespace app {

namespace {
constexpr char kMissionScene[] = "Mission";
constexpr char kSampleScene[] = "sample";
constexpr char kStartScene[] = "Agreement";  // the first of the start-up screens
constexpr char kFlightSeedKey[] = "FlightSeed";  // the seed of the last live flight, in decimal
constexpr uint64_t kDefaultSeed = 0x5eed;

bool launch_options(const CommandLine& o) { return o.mode || o.mission || o.map || o.sky || o.plane || o.offered_plane; }
}  // namespace

// The first case that applies picks the scene: --replay, the launch options, --scene, the start-up
// screens, the flight, the sample. A script is read only when that brought no error. status means
// something only beside an error: it becomes 2 for a script that loads well, too.
FlightChoice choose_start(const CommandLine& o, const std::filesystem::path& assets) {
  FlightChoice c;
  std::error_code ec;
  const bool mission_scene = std::filesystem::is_regular_file(assets / "scenes" / "Mission.json", ec);
  if (o.replay) {
    if (!mission_scene) c.error = "the \"Mission\" scene is not available (no scenes/Mission.json in " + assets.string() + ")";
    c.flight = true;
    c.scene = kMissionScene;
  } else if (launch_options(o)) {
    if (o.scene && *o.scene != kMissionScene) {
      c.error = "the launch options (--mode, --mission, --map, --sky, --plane) start the \"Mission\" scene, not '" +
                *o.scene + "'";
    } else if (!mission_scene) {
      c.error = "the \"Mission\" scene is not available (no scenes/Mission.json in " + assets.string() + ")";
    }
    c.flight = true;
    c.scene = kMissionScene;
  } else if (o.scene) {
    c.scene = *o.scene;
    c.flight = c.scene == kMissionScene;
  } else if (!o.autopilot && !o.input_file && std::filesystem::is_regular_file(assets / "scenes" / (std::string(kStartScene) + ".json"), ec)) {
    // --autopilot and --input pass this case by, because they need a flight and this scene is
    // none.
    c.scene = kStartScene;
  } else if (mission_scene) {
    c.flight = true;
    c.scene = kMissionScene;
  } else {
    eng::log_info("no \"Mission\" scene yet: showing the sample scene");
    c.scene = kSampleScene;
  }
  if (!c.error.empty()) return c;
  if (!c.flight && (o.autopilot || o.input_file)) {
    c.error = "--input and --autopilot fly a mission, and the scene '" + c.scene + "' is not the \"Mission\" scene";
  } else if (o.input_file) {
    c.error = InputScript::Load(*o.input_file, eng::input().bindings()).error;
    c.status = 2;
  } else if (o.menu_script) {
    if (c.flight) {
      c.error = "--menu-script drives the menu, and the scene '" + c.scene + "' is a flight";
    } else {
      c.error = MenuScript::Load(*o.menu_script).error;
      c.status = 2;
    }
  }
  return c;
}

std::string write_launch_keys(const CommandLine& o, const std::filesystem::path& dataFolder) {
  GameData::EnsureLoaded();
  if (o.replay) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dataFolder / kReplayFileName, ec))
      return "no replay is stored in " + dataFolder.string() + ": fly a flight there first";
    // The launch from "Mission.dat" when the folder has one, else the keys the last flight left.
    return WriteReplayKeys(eng::key_value_store(), dataFolder, false);
  }
  if (!launch_options(o) && o.scene) return {};  // --scene Mission: the keys the menu last wrote
  // Each option left out gets a default: --mission 3 alone means mode 0, mission 3, map 0, sky 0
  // and plane 4.
  DirectLaunch d;
  d.mode = o.mode.value_or(0);
  d.mission = o.mission.value_or(0);
  d.map = o.map.value_or(0);
  d.sky = o.sky.value_or(0);
  d.plane = o.plane.value_or(4);
  if (o.offered_plane) d.offered = o.plane ? DirectLaunch::Offered::ThisPlane : DirectLaunch::Offered::FirstPlane;
  return WriteDirectLaunch(eng::key_value_store(), d);
}

namespace {
// The seed the last live flight was flown with, or `fallback` (with a warning when the stored one
// is not a number).
uint64_t stored_flight_seed(uint64_t fallback) {
  const std::string stored = eng::key_value_store().get_string(kFlightSeedKey, "");
  uint64_t seed = 0;
  auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), seed);
  // An empty string means no seed was stored and falls back without a warning. Text such as "12a",
  // or a number beyond 64 bits, is warned about first.
  if (!stored.empty() && ec == std::errc() && end == stored.data() + stored.size()) return seed;
  if (!stored.empty()) eng::log_warn("replay: the stored seed '{}' is not a number; the run's seed is used", stored);
  return fallback;
}
}  // namespace

uint64_t run_seed(const CommandLine& o) {
  if (o.seed) return *o.seed;
  if (o.replay) return stored_flight_seed(kDefaultSeed);
  return kDefaultSeed;
}

// The "Replay" key decides here, so the launch keys have to be in the store before this is asked.
// If no usable seed is stored, the run's seed serves.
uint64_t scene_seed(const CommandLine& o, const std::string& scene, uint64_t runSeed) {
  if (o.seed || scene != kMissionScene || eng::key_value_store().get_int(LaunchKeyName::Replay, 0) != 1) return runSeed;
  return stored_flight_seed(runSeed);
}

// A replay leaves the stored seed alone, so the same flight can be replayed again with its own
// numbers. A missing "Replay" key reads as 0, a live flight.
void remember_flight_seed(const std::string& scene, uint64_t seed) {
  if (scene != kMissionScene || eng::key_value_store().get_int(LaunchKeyName::Replay, 0) != 0) return;
  eng::key_value_store().set_string(kFlightSeedKey, std::to_string(seed));
}

int run_headless_flight(eng::Engine& engine, const CommandLine& o) {
  FlightRunOptions options;
  options.inputFile = o.input_file.value_or("");
  options.autopilot = o.autopilot;
  options.wavesToClear = o.waves.value_or(0);
  FlightRun run(options);
  // A run that cannot be prepared stops with 2 before its first step, so nothing is saved or
  // reported for it.
  if (std::string error = run.Prepare(); !error.empty()) {
    std::fprintf(stderr, "propwash: %s\n", error.c_str());
    return 2;
  }
  // A negative limit means none, while --max-steps 0 makes no step at all.
  const int64_t limit = o.max_steps.value_or(-1);
  // A flight refused at set-up is over before its first frame (which would take it back to the menu).
  while (!engine.quit_requested() && (limit < 0 || engine.fixed_steps() < limit) && !run.Finished(engine.scene())) {
    run.BeforeStep(engine.scene(), engine.fixed_steps());
    engine.frame(0);
  }
  run.End(engine.scene());
  const bool saved = store_pending_save();
  // ReplayError is read in two ways: in a live flight it says that storing the replay failed,
  // under --replay that the file played was damaged. So at most one of replayStored and
  // replaySound is false.
  const bool replayStored = o.replay || run.ReplayError().empty();
  if (!replayStored) std::fprintf(stderr, "propwash: the flight's replay could not be stored: %s\n", run.ReplayError().c_str());
  const bool replaySound = !o.replay || run.ReplayError().empty();
  if (!replaySound) {
    std::fprintf(stderr, "propwash: the stored replay is damaged (%s): the flight did not repeat the stored one\n",
                 run.ReplayError().c_str());
  }
  run.Report(engine.scene(), run_report());
  // The order of the returns ranks the statuses: a refused flight gives 1 even if the save failed
  // too, then comes 3 for a failed save, then 2 for a damaged replay. The report is already filled
  // in each case.
  if (const std::string why = refused_flight(engine.scene()); !why.empty()) {
    std::fprintf(stderr, "propwash: the flight cannot start: %s\n", why.c_str());
    return 1;
  }
  if (!saved || !replayStored) return kSaveFailedStatus;
  return replaySound ? 0 : kBadReplayStatus;
}

// The || order matters: SaveGame runs only when a save is pending, and nothing pending counts as
// success.
bool store_pending_save() {
  if (!GameData::SavePending() || GameData::SaveGame()) return true;
  std::fprintf(stderr, "propwash: the progress of this run could not be saved (%s); the store keeps the record from "
               "before\n", GameData::unsaved.error.c_str());
  return false;
}

std::string refused_flight(const eng::Scene& scene) {
  const GameControl* gc = FindGameControl(scene);
  return gc ? gc->refusedMission : std::string();
}

}  // namespace app
