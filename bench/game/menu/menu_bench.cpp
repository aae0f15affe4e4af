// The "MainMenu" scene headless: loading it, and a frame of it with the display aircraft circling.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/game/menu/bench_game_menu --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
// Goals: the scene loads in <= 0.3 s. BM_MenuSceneLoadFirst is the first load of the process, with
// every template and picture read from disk (one iteration, and it runs first; its repetitions
// find them parsed); BM_MenuSceneLoadAgain is a later load, as after a flight.
// The drawn menu (>= 120 frames per second median at 1280x720 under Xvfb with software GL,
// peak resident memory <= 250 MB, process start to the first picture <= 0.5 s) is measured on
// the game itself; docs/menu.md has the commands.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/menu/menu_control.h"
#include "support/menu_scenes.h"

namespace {

constexpr char kMenu[] = "MainMenu";

// The first load of the process: its creation and start run with the first frame.
void BM_MenuSceneLoadFirst(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<menu_test::World>();
    state.ResumeTiming();
    if (!world->engine.load_scene_now(kMenu)) state.SkipWithError("the menu did not load");
    world->Frames(1);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuSceneLoadFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

// A later load, as after a flight: the menu replaces the scene on show.
void BM_MenuSceneLoadAgain(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  menu_test::World world;
  world.Open(kMenu);
  for (auto _ : state) {
    if (!world.engine.load_scene_now(kMenu)) state.SkipWithError("the menu did not load");
    world.Frames(1);
  }
}
BENCHMARK(BM_MenuSceneLoadAgain)->Unit(benchmark::kMillisecond);

// One headless frame of the main screen (the simulation and interface work, no drawing).
void BM_MenuFrame(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  menu_test::World world;
  world.Open(kMenu);
  world.Frames(100);
  for (auto _ : state) world.Frames(1);
  state.counters["orbitYaw"] = world.Menu().orbitYaw;  // it moved: the aircraft was circled
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
