// The "Mission" scene headless, as the runner flies it.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/game/mission/bench_game_mission --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
// Goals (one core): the campaign-1 dogfight, median <= 100 us per fixed step (>= 200x real
// time), peak resident memory <= 150 MB; launch to the first flying step <= 0.5 s; the mission
// pilot's decision <= 5 us a step; each new map's and mission's launch <= 0.5 s; a survival
// fight at wave 40 <= 200 us per step; each campaign-2 mission's set-up <= 0.5 s and its flight
// <= 150 us per step (median), peak resident memory <= 200 MB.
// The whole process's peak memory of a real run: build/release/propwash --headless --mode 1
//   --mission 0 --plane 0 --autopilot --report - (its "peakRssKb").
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/mission/autopilot.h"
#include "game/mission/direct_launch.h"
#include "game/mission/flight_run.h"
#include "game/mission/game_control.h"
#include "support/flight_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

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

DirectLaunch Dogfight() {
  DirectLaunch d;
  d.mode = 1;
  d.mission = 0;
  d.plane = 0;
  return d;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One fixed step of the dogfight with the autopilot flying the player: the raiders, the
// wingman, the player, their rounds and the mission's loop. Measured from the first 300
// steps of the fight on; the fight lasts longer than the measured steps.
void BM_DogfightStep(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);  // headless: no sound device
  Flight f;
  if (const std::string error = f.Launch(Dogfight()); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  FlightRun run(FlightRunOptions{"", true});
  run.Prepare();
  auto step = [&] {
    run.BeforeStep(f.engine.scene(), f.engine.fixed_steps());
    f.engine.frame(0);
  };
  while (f.gc->obj_index < 2 && f.engine.fixed_steps() < 3000) step();
  for (int k = 0; k < 300; ++k) step();
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto t0 = Clock::now();
    step();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["gameState"] = f.gc->gameState;  // 2: the fight was still on at the end
  state.counters["peakRssMB"] = static_cast<double>(PeakRssKb()) / 1024.0;
  eng::input().clear_overrides();
}
BENCHMARK(BM_DogfightStep)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One decision of the mission pilot (MissionAutopilot::Step: what the objective asks, the
// dogfight's choice of target and manoeuvre, the guard, the input) in the dogfight, each step
// from the fight's start to its end; the fixed steps between are not measured. The goal is
// 5 us a step.
void BM_PilotDecision(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);
  Flight f;
  if (const std::string error = f.Launch(Dogfight()); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  MissionAutopilot pilot;
  PlayerInput input;
  PlayerInputReader kept = std::move(playerInputReader());
  playerInputReader() = [&input] { return input; };
  while (f.gc->obj_index < 2 && f.engine.fixed_steps() < 3000) {
    input = pilot.Step(*f.gc);
    f.engine.frame(0);
  }
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  int fought = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    input = pilot.Step(*f.gc);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
    fought += f.gc->obj_index == 2;
    f.engine.frame(0);
  }
  playerInputReader() = std::move(kept);
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["max_us"] = us.back();
  state.counters["fightShare"] = static_cast<double>(fought) / static_cast<double>(us.size());
}
BENCHMARK(BM_PilotDecision)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From the launch keys to the first step that flies (gameState 2): the scene load, the
// mission resource, the player's aircraft, the sky and the first steps. Argument 0: silent, as
// the headless runner loads it; 1: with the sounds synthesized (made anew each time), as the
// first flight of a game with a sound device.
void BM_LaunchToFirstFlyingStep(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  const bool sound = state.range(0) == 1;
  Flight f;
  eng::clip_library().set_silent(!sound);
  double first = -1;
  for (auto _ : state) {
    eng::clip_library().clear();
    const auto t0 = Clock::now();
    if (const std::string error = f.Launch(Dogfight()); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    while (f.gc->gameState != 2 && f.engine.fixed_steps() < 1000) f.engine.frame(0);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    if (first < 0) first = s;
  }
  // The first launch of a process reads and parses every template; later ones find them loaded.
  state.counters["first_ms"] = first * 1e3;
}
BENCHMARK(BM_LaunchToFirstFlyingStep)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The launch of every map and mission this content adds, silent: argument 0-4 survival map k,
// 5-9 training mission k (the first launch of each in a fresh process, as a player meets it).
void BM_LaunchContent(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);
  const int k = static_cast<int>(state.range(0));
  DirectLaunch d;
  if (k < 5) {
    d.mode = 10;
    d.map = k;
    d.plane = 0;
  } else {
    d.mission = k;
  }
  double first = -1;
  for (auto _ : state) {
    Flight f;
    const auto t0 = Clock::now();
    if (const std::string error = f.Launch(d); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    while (f.gc->gameState != 2 && f.engine.fixed_steps() < 1000) f.engine.frame(0);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    if (first < 0) first = s;
  }
  state.counters["first_ms"] = first * 1e3;
}
BENCHMARK(BM_LaunchContent)->DenseRange(0, 9)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Campaign 2's mission `range(0)` as the mission check flies it (the first plane it offers, the
// pilot flying): its launch (from the launch keys to the first flying step, the first in a
// fresh process: `setup_ms`), then one fixed step at a time from step 1500 (the dialogues over,
// the first fight or run begun) while the flight lasts; `median_us` and `p95_us` of those steps,
// the process's `peakRssMB`. Goals: set-up <= 500 ms, median <= 150 us, peak <= 200 MB.
void BM_Campaign2Mission(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);
  Flight f;
  DirectLaunch d;
  d.mode = 2;
  d.mission = static_cast<int>(state.range(0));
  d.offered = DirectLaunch::Offered::FirstPlane;
  const auto t0 = Clock::now();
  if (const std::string error = f.Launch(d); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  while (f.gc->gameState != 2 && f.engine.fixed_steps() < 1000) f.engine.frame(0);
  const double setup = std::chrono::duration<double>(Clock::now() - t0).count();
  FlightRun run(FlightRunOptions{"", true});
  run.Prepare();
  auto step = [&] {
    run.BeforeStep(f.engine.scene(), f.engine.fixed_steps());
    f.engine.frame(0);
  };
  while (f.engine.fixed_steps() < 1500 && f.gc->gameState == 2) step();
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto t1 = Clock::now();
    step();
    const double s = std::chrono::duration<double>(Clock::now() - t1).count();
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
  }
  std::sort(us.begin(), us.end());
  state.counters["setup_ms"] = setup * 1e3;
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p95_us"] = us[us.size() * 95 / 100];
  state.counters["gameState"] = f.gc->gameState;
  state.counters["peakRssMB"] = static_cast<double>(PeakRssKb()) / 1024.0;
  eng::input().clear_overrides();
}
BENCHMARK(BM_Campaign2Mission)->DenseRange(0, 19)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One fixed step of a survival fight at wave 40 (four fighters at full figures) on map
// `range(0)`, the pilot flying the player; measured from 300 steps into the fight.
void BM_SurvivalWave40Step(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);
  Flight f;
  DirectLaunch d;
  d.mode = 10;
  d.map = static_cast<int>(state.range(0));
  d.plane = 0;
  if (const std::string error = f.Launch(d); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  FlightRun run(FlightRunOptions{"", true});
  run.Prepare();
  auto step = [&] {
    run.BeforeStep(f.engine.scene(), f.engine.fixed_steps());
    f.engine.frame(0);
  };
  constexpr int kIntro = 2;  // the survival missions' wave intro
  while (f.gc->obj_index < kIntro && f.engine.fixed_steps() < 3000) step();
  f.gc->wave = 39;
  f.gc->waveClamp = 39;
  f.gc->ObjInit(kIntro);
  while (f.gc->obj_index == kIntro && f.engine.fixed_steps() < 6000) step();
  for (int k = 0; k < 300; ++k) step();
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto t0 = Clock::now();
    step();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["wave"] = f.gc->wave + 1;
  state.counters["gameState"] = f.gc->gameState;
  state.counters["peakRssMB"] = static_cast<double>(PeakRssKb()) / 1024.0;
  eng::input().clear_overrides();
}
BENCHMARK(BM_SurvivalWave40Step)->DenseRange(0, 4)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
