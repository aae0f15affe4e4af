#include "app/flight_launch.h"

#include <cstdio>

#include "app/run_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/mission/direct_launch.h"
#include "game/mission/flight_run.h"
#include "game/mission/game_control.h"
#include "game/mission/input_script.h"

namespace app {

namespace {
constexpr char kMissionScene[] = "Mission";
constexpr char kSampleScene[] = "sample";

bool launch_options(const CommandLine& o) { return o.mode || o.mission || o.map || o.sky || o.plane; }
}  // namespace

FlightChoice choose_start(const CommandLine& o, const std::filesystem::path& assets) {
  FlightChoice c;
  std::error_code ec;
  const bool mission_scene = std::filesystem::is_regular_file(assets / "scenes" / "Mission.json", ec);
  if (launch_options(o)) {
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
  }
  return c;
}

std::string write_launch_keys(const CommandLine& o) {
  GameData::EnsureLoaded();
  if (!launch_options(o) && o.scene) return {};  // --scene Mission: the keys the menu last wrote
  DirectLaunch d;
  d.mode = o.mode.value_or(0);
  d.mission = o.mission.value_or(0);
  d.map = o.map.value_or(0);
  d.sky = o.sky.value_or(0);
  d.plane = o.plane.value_or(4);
  return WriteDirectLaunch(eng::key_value_store(), d);
}

int run_headless_flight(eng::Engine& engine, const CommandLine& o) {
  FlightRunOptions options;
  options.inputFile = o.input_file.value_or("");
  options.autopilot = o.autopilot;
  FlightRun run(options);
  if (std::string error = run.Prepare(); !error.empty()) {
    std::fprintf(stderr, "propwash: %s\n", error.c_str());
    return 2;
  }
  const int64_t limit = o.max_steps.value_or(-1);
  while (!engine.quit_requested() && (limit < 0 || engine.fixed_steps() < limit)) {
    run.BeforeStep(engine.scene(), engine.fixed_steps());
    engine.frame(0);
    if (run.Finished(engine.scene())) break;
  }
  const bool saved = store_pending_save();
  run.Report(engine.scene(), run_report());
  if (const GameControl* gc = FindGameControl(engine.scene()); gc && !gc->refusedMission.empty()) {
    std::fprintf(stderr, "propwash: the flight cannot start: %s\n", gc->refusedMission.c_str());
    return 1;
  }
  return saved ? 0 : kSaveFailedStatus;
}

bool store_pending_save() {
  if (!GameData::SavePending() || GameData::SaveGame()) return true;
  std::fprintf(stderr, "propwash: the progress of this run could not be saved (%s); the store keeps the record from "
               "before\n", GameData::unsaved.error.c_str());
  return false;
}

}  // namespace app
