// The economy's timer pass over the record alone (no labels, no storing):
//   build/release/bench/game/data/bench_game_data --benchmark_filter=TimerPass
// Goal: <= 20 us a pass (the menu runs it about twice a second; the menu's own pass with its
// labels is BM_MenuTimerPass in bench/game/menu).
#include <benchmark/benchmark.h>

#include "engine/storage/clock.h"
#include "game/data/economy_timers.h"
#include "game/data/game_data.h"

namespace {

// Every plane of the table delivering or upgrading all four figures, none of it due yet.
void BM_TimerPassEverythingUnderWay(benchmark::State& state) {
  GameData::store = nullptr;
  GameData::Init();
  GAMESAVE save = GameData::gameSave;
  const int64_t now = save.fuelTime;
  for (size_t id = 0; id < GameData::planeData.size(); ++id) {
    PLANESAVE& p = save.planeSave[id];
    p.state = id % 2 ? PlaneState::Delivering : PlaneState::Owned;
    p.finishTime = id % 2 ? now + GameData::planeData[id].time : 0;
    for (size_t j = 0; j < 4; ++j) {
      p.upgradeState[j] = UpgradeState::Running;
      p.upgradeTime[j] = now + GameData::planeData[id].upgradeData[0].time;
    }
  }
  int64_t shown = 0;
  for (auto _ : state) {
    TimerPass pass = RunTimerPass(save, GameData::planeData, now, 4, GameData::maxFuel, GameData::fuelTicks);
    shown += pass.upgrades[0].finishPrice;
    benchmark::DoNotOptimize(pass);
  }
  benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_TimerPassEverythingUnderWay)->Unit(benchmark::kMicrosecond);

}  // namespace
