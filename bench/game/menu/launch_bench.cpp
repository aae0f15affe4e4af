// From the menu to a flight and back, headless, with the game's assets:
//   PROPWASH_JOBS=3 scripts/build release
//   build/release/bench/game/menu/bench_game_menu --benchmark_filter='Launch|Return|TimerPass'
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Goals: the menu's timer pass <= 20 us; from the start button to the flight's first flying step
// <= 0.5 s; from the result panel's finish button back to the menu on show <= 0.3 s. The launch
// screen the fade shows between the two scenes (300 frames, a deliberate pause with a tip) is
// not part of the launch: the measure starts at the press and takes the scene load the fade
// ends with, without its frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/menu/menu_control.h"
#include "game/mission/flight_run.h"
#include "game/mission/game_control.h"
#include "support/menu_scenes.h"

namespace {

constexpr int kFlyingLimit = 600;  // frames; the training flight is flying long before

// The hangar of training mission 0 with plane 4 on show, as a player reaches it.
std::unique_ptr<menu_test::World> HangarOfTraining0() {
  auto w = std::make_unique<menu_test::World>();
  pilot::InstallPilotRoutines();
  w->Open("MainMenu");
  if (!w->Run("click Main/Fly/Campaigns\nclick Training/Fly\nclick Missions/Open/Fly\n").empty()) return nullptr;
  return w;
}

bool FlyUntilFlying(menu_test::World& w) {
  for (int k = 0; k < kFlyingLimit; ++k) {
    w.Frames(1);
    const GameControl* gc = FindGameControl(w.scene());
    if (gc && gc->gameState == GameState::Flying && gc->frame_i > 0) return true;
  }
  return false;
}

void BM_LaunchToFirstFlyingStep(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  for (auto _ : state) {
    state.PauseTiming();
    auto w = HangarOfTraining0();
    if (!w) return state.SkipWithError("the hangar did not open");
    GameData::gameSave.fuel = GameData::maxFuel;
    state.ResumeTiming();
    w->Menu().ButtonStart();
    if (w->Menu().fadeDir != FadeDir::Launching) return state.SkipWithError("the start was refused");
    if (!w->engine.load_scene_now("Mission") || !FlyUntilFlying(*w)) return state.SkipWithError("the flight did not fly");
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
// The first flight of the process reads the flight's templates from disk (one iteration, and it
// runs first); later ones find them parsed, as every flight after the first does.
BENCHMARK(BM_LaunchToFirstFlyingStep)->Name("BM_LaunchToFirstFlyingStep/first")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LaunchToFirstFlyingStep)->Name("BM_LaunchToFirstFlyingStep/again")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReturnToMenu(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  for (auto _ : state) {
    state.PauseTiming();
    auto w = HangarOfTraining0();
    if (!w) return state.SkipWithError("the hangar did not open");
    w->Menu().ButtonStart();
    if (!w->engine.load_scene_now("Mission") || !FlyUntilFlying(*w)) return state.SkipWithError("the flight did not fly");
    GameControl* gc = FindGameControl(w->scene());
    state.ResumeTiming();
    gc->UIFinish();
    w->Frames(2);  // the load the finish asked for, and the menu's first frame
    if (w->engine.scene().name() != "MainMenu" || w->Menu().menuID != MenuScreen::Missions)
      return state.SkipWithError("the menu did not open on the mission list");
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReturnToMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

// The menu's timer pass on the hangar, with a delivery and three upgrades under way on the plane
// on display and others elsewhere: nothing falls due, so the record is not stored.
void BM_MenuTimerPass(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  auto w = HangarOfTraining0();
  if (!w) return state.SkipWithError("the hangar did not open");
  GAMESAVE& save = GameData::gameSave;
  const int64_t later = save.fuelTime + 100 * GameData::fuelTicks;
  save.fuelTime = later;
  for (int id : {2, 4, 6}) {
    PLANESAVE& p = save.planeSave[static_cast<size_t>(id)];
    p.state = id == 4 ? PlaneState::Owned : PlaneState::Delivering;
    p.finishTime = id == 4 ? 0 : later;
    for (int j = 0; j < 3; ++j) {
      p.upgradeState[static_cast<size_t>(j)] = UpgradeState::Running;
      p.upgradeTime[static_cast<size_t>(j)] = later;
    }
  }
  MenuControl& menu = w->Menu();
  for (auto _ : state) menu.UpdateTime();
  state.counters["finishUD"] = static_cast<double>(menu.finishUD);
}
BENCHMARK(BM_MenuTimerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
