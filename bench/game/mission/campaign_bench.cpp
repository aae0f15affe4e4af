// Each mission of campaigns 1 and 2 headless, as the mission check flies it: in the plane it
// offers, upgraded as its PV needs, the mission pilot at the stick, from the launch to its end
// (or 30 minutes of flight). Argument: the mission. Per mission: the set-up (launch keys to the
// first flying step), the median and 99th-percentile fixed step (the pilot's decision with it),
// the steps flown, the state reached and the process's peak memory so far.
//   build/release/bench/game/mission/bench_game_mission --benchmark_filter=CampaignOne
//   build/release/bench/game/mission/bench_game_mission --benchmark_filter=CampaignTwo
// Goals (one core), for the heaviest mission: set-up <= 0.5 s, median <= 150 us per fixed step,
// peak resident memory <= 200 MB (a real run's is its report's "peakRssKb").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_flight.h"
#include "step_times.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/mission/flight_run.h"

namespace {

using bench_mission::Flight;
using Clock = std::chrono::steady_clock;

constexpr int kMissions = 20;  // in each of campaigns 1 and 2
constexpr int kStepLimit = 90000;  // the mission check's 30 minutes of flight

void FlyCampaignMission(benchmark::State& state, int campaign) {
  eng::set_log_level(eng::LogLevel::Warn);
  eng::clip_library().set_silent(true);  // headless: no sound device
  for (auto _ : state) {
    Flight f;
    DirectLaunch d;
    d.mode = campaign;
    d.mission = static_cast<int>(state.range(0));
    d.offered = DirectLaunch::Offered::FirstPlane;
    FlightRun run(FlightRunOptions{"", true});
    run.Prepare();
    auto step = [&] {
      run.BeforeStep(f.engine.scene(), f.engine.fixed_steps());
      f.engine.frame(0);
    };
    const auto t0 = Clock::now();
    if (const std::string error = f.Launch(d); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    while (f.gc->gameState == GameState::SettingUp && f.engine.fixed_steps() < 1000) step();
    const double setup = std::chrono::duration<double>(Clock::now() - t0).count();
    bench_mission::StepTimes times(kStepLimit);
    while (!run.Finished(f.engine.scene()) && f.engine.fixed_steps() < kStepLimit) times.Time(step);
    times.Report(state);
    state.SetIterationTime(times.median() * 1e-6);
    state.counters["setup_ms"] = setup * 1e3;
    state.counters["steps"] = static_cast<double>(times.count());
    state.counters["gameState"] = f.gc->gameState;
    state.counters["peakRssMB"] = static_cast<double>(bench_mission::PeakRssKb()) / 1024.0;
    eng::input().clear_overrides();
  }
}
void BM_CampaignOneMission(benchmark::State& state) { FlyCampaignMission(state, 1); }
void BM_CampaignTwoMission(benchmark::State& state) { FlyCampaignMission(state, 2); }
BENCHMARK(BM_CampaignOneMission)->DenseRange(0, kMissions - 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CampaignTwoMission)->DenseRange(0, kMissions - 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
