// What making each of the game's synthesized sounds costs (once per run, through the clip
// library; a scene should fetch the clips it needs while it loads).
//   build/release/bench/game/sound/bench_game_sound
#include <benchmark/benchmark.h>

#include "engine/audio/synth.h"
#include "game/sound/game_sounds.h"

namespace {

const eng::SynthRegistry& sounds() {
  static const eng::SynthRegistry registry = [] {
    eng::SynthRegistry r;
    register_game_sounds(r);
    return r;
  }();
  return registry;
}

void BM_Synthesize(benchmark::State& state) {
  const eng::SynthSound& sound = sounds().sounds()[static_cast<size_t>(state.range(0))];
  state.SetLabel(sound.name);
  for (auto _ : state) benchmark::DoNotOptimize(sounds().synthesize(sound.name));
}
BENCHMARK(BM_Synthesize)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (size_t i = 0; i < sounds().sounds().size(); ++i) b->Arg(static_cast<int64_t>(i));
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace
