#pragma once
// The "Mission" scene headless for the mission benchmarks: the game's start-up without a window
// (types, pilots, content, an in-memory store) and a flight launched from its launch values.
#include <sys/resource.h>

#include <memory>
#include <string>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/mission/direct_launch.h"
#include "game/mission/flight_run.h"
#include "game/mission/game_control.h"
#include "support/flight_scenes.h"

namespace bench_mission {

// The game's start-up without a window: types, pilots, content, an in-memory store.
struct Flight {
  std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::in_memory();
  eng::AssetSceneLoader loader{flight_test::assets()};
  eng::Engine engine;
  GameControl* gc = nullptr;

  Flight() {
    flight_test::reset_world();
    pilot::InstallPilotRoutines();
    eng::set_key_value_store(store.get());
    GameData::store = store.get();
    GameData::Init();  // the tables and a new player's save record
    eng::set_asset_library(&flight_test::assets());
    engine.set_headless(true);
    engine.set_loader(&loader);
    engine.on_scene_loaded([](eng::Scene& scene) { scene.system<eng::PhysicsWorld>(); });
  }
  ~Flight() {
    engine.scene().clear_for_load();
    eng::set_asset_library(nullptr);
    GameData::store = nullptr;
    eng::set_key_value_store(nullptr);
  }
  // Writes the launch keys and loads "Mission"; empty, or why the flight did not start.
  std::string Launch(const DirectLaunch& d) {
    if (std::string error = WriteDirectLaunch(*store, d); !error.empty()) return error;
    if (!engine.load_scene_now("Mission")) return "the Mission scene did not load";
    gc = FindGameControl(engine.scene());
    if (!gc) return "the Mission scene has no GameControl";
    return gc->refusedMission;
  }
};

// The process's peak resident memory so far.
inline long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace bench_mission
