// Cost of the replay: writing and reading a full-length "Replay.dat", and recording one step.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/game/flight/bench_game_replay --benchmark_repetitions=10
//     --benchmark_report_aggregates_only=true
// Goals (one core, medians): writing 108000 frames <= 20 ms, reading them <= 20 ms; recording
// adds <= 0.1 us to the player's fixed step.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "game/flight/replay_file.h"
#include "support/flight_scenes.h"

namespace fs = std::filesystem;

namespace {

std::vector<PlaneControl> FullFlight() {
  std::vector<PlaneControl> frames(108000);
  for (size_t k = 0; k < frames.size(); ++k) {
    const float t = static_cast<float>(k);
    frames[k] = {0.8f, {0.3f * std::sin(t * 0.01f), -0.1f, 0}, false, (k / 40) % 2 == 0, false, 3};
  }
  return frames;
}

fs::path BenchFile() { return fs::temp_directory_path() / ("propwash-bench-" + std::to_string(::getpid()) + ".dat"); }

void BM_WriteFullReplay(benchmark::State& state) {
  const std::vector<PlaneControl> frames = FullFlight();
  const fs::path file = BenchFile();
  for (auto _ : state)
    if (!WriteReplayFile(file, frames).empty()) state.SkipWithError("cannot write the replay");
  fs::remove(file);
}
BENCHMARK(BM_WriteFullReplay)->Unit(benchmark::kMillisecond);

void BM_ReadFullReplay(benchmark::State& state) {
  const fs::path file = BenchFile();
  if (!WriteReplayFile(file, FullFlight()).empty()) state.SkipWithError("cannot write the replay");
  for (auto _ : state) {
    ReplayRead read = ReadReplayFile(file, 108000);
    benchmark::DoNotOptimize(read.frames.data());
  }
  fs::remove(file);
}
BENCHMARK(BM_ReadFullReplay)->Unit(benchmark::kMillisecond);

// The recorder's share of the player's step: one frame stored, wrapping round the buffer.
void BM_RecordOneStep(benchmark::State& state) {
  flight_test::World w;
  Airplane& a = w.player("planes/test/fighter", {0, 500, 0});
  w.step();
  for (auto _ : state) {
    if (a.replay_i >= a.ReplayMax) a.replay_i = 0;
    a.RecordControl();
    benchmark::DoNotOptimize(a.replay_i);
  }
}
BENCHMARK(BM_RecordOneStep)->Unit(benchmark::kNanosecond);

}  // namespace
