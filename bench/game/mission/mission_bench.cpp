// The "Mission" scene headless, as the runner flies it.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/game/mission/bench_game_mission --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
// Goals (one core): the campaign-1 dogfight, median <= 100 us per fixed step (>= 200x real
// time), peak resident memory <= 150 MB; launch to the first flying step <= 0.5 s; the mission
// pilot's decision <= 5 us a step; each new map's and mission's launch <= 0.5 s; a survival
// fight at wave 40 <= 200 us per step; each free-flight map's launch <= 0.5 s, its fixed step
// <= 150 us median over the pilot's take-off, circuit and landing, and its peak resident
// memory <= 200 MB.
// The whole process's peak memory of a real run: build/release/propwash --headless --mode 1
//   --mission 0 --plane 0 --autopilot --report - (its "peakRssKb").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/mission/autopilot.h"
#include "game/mission/flight_run.h"
#include "game/mission/game_control.h"
#include "support/flight_scenes.h"
#include "bench_flight.h"
#include "step_times.h"

namespace {

using bench_mission::Flight;
using bench_mission::PeakRssKb;
using bench_mission::StepTimes;
using Clock = std::chrono::steady_clock;

DirectLaunch Dogfight() {
  DirectLaunch d;
  d.mode = 1;
  d.mission = 0;
  d.plane = 0;
  return d;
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
  StepTimes times(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) state.SetIterationTime(times.Time(step));
  times.Report(state);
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
  StepTimes times(static_cast<size_t>(state.max_iterations));
  int fought = 0;
  for (auto _ : state) {
    state.SetIterationTime(times.Time([&] { input = pilot.Step(*f.gc); }));
    fought += f.gc->obj_index == 2;
    f.engine.frame(0);
  }
  playerInputReader() = std::move(kept);
  times.Report(state);
  state.counters["max_us"] = times.worst();
  state.counters["fightShare"] = static_cast<double>(fought) / static_cast<double>(times.count());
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

// Each iteration launches D in a flight of its own and flies to its first flying step; the
// first iteration is the process's first launch of that content, as a player meets it.
void TimeFreshLaunches(benchmark::State& state, const DirectLaunch& d) {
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
  TimeFreshLaunches(state, d);
}
BENCHMARK(BM_LaunchContent)->DenseRange(0, 9)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  StepTimes times(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) state.SetIterationTime(times.Time(step));
  times.Report(state);
  state.counters["wave"] = f.gc->wave + 1;
  state.counters["gameState"] = f.gc->gameState;
  state.counters["peakRssMB"] = static_cast<double>(PeakRssKb()) / 1024.0;
  eng::input().clear_overrides();
}
BENCHMARK(BM_SurvivalWave40Step)->DenseRange(0, 4)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The launch of free-flight map `range(0)` in plane 4, silent, the first in a fresh process (as
// a player meets it): from the launch keys to the first step that flies.
void BM_FreeFlightLaunch(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);
  DirectLaunch d;
  d.mode = 20;
  d.map = static_cast<int>(state.range(0));
  TimeFreshLaunches(state, d);
}
BENCHMARK(BM_FreeFlightLaunch)->DenseRange(0, 4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every fixed step of a free flight on map `range(0)`, the pilot flying its take-off, circuit
// and landing (each iteration is one step; the flight is flown again from its launch when it
// has landed), with the ships, trains and the rest of the map running.
void BM_FreeFlightStep(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);
  Flight f;
  DirectLaunch d;
  d.mode = 20;
  d.map = static_cast<int>(state.range(0));
  std::unique_ptr<FlightRun> run;
  auto launch = [&]() -> bool {
    run.reset();
    if (const std::string error = f.Launch(d); !error.empty()) {
      state.SkipWithError(error.c_str());
      return false;
    }
    run = std::make_unique<FlightRun>(FlightRunOptions{"", true});
    run->Prepare();
    return true;
  };
  if (!launch()) return;
  StepTimes times(static_cast<size_t>(state.max_iterations));
  int flights = 1;
  for (auto _ : state) {
    if (run->Finished(f.engine.scene())) {
      state.PauseTiming();
      if (!launch()) return;
      ++flights;
      state.ResumeTiming();
    }
    state.SetIterationTime(times.Time([&] {
      run->BeforeStep(f.engine.scene(), f.engine.fixed_steps());
      f.engine.frame(0);
    }));
  }
  times.Report(state);
  state.counters["flights"] = flights;
  state.counters["peakRssMB"] = static_cast<double>(PeakRssKb()) / 1024.0;
  run.reset();
  eng::input().clear_overrides();
}
BENCHMARK(BM_FreeFlightStep)->DenseRange(0, 4)->Iterations(15000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
