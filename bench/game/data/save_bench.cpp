// Saving the record (text encoding plus the store write) and a cloud block round trip.
// Goals: SaveGame <= 2 ms median, encode + decode of a cloud block <= 0.2 ms median.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/game/data/bench_game_data --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/kv_store.h"
#include "engine/storage/sqlite_store.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "game/data/save_nrbf.h"
#include "game/data/save_samples.h"

namespace {

void BM_SaveGame_InMemoryStore(benchmark::State& state) {
  auto store = eng::KeyValueStore::in_memory();
  GameData::Init();
  GameData::store = store.get();
  GameData::gameSave = WellUsedSave();
  for (auto _ : state) {
    GameData::SaveGame();
    ++GameData::gameSave.planeKills;  // a change, as between real saves
  }
  GameData::store = nullptr;
}
BENCHMARK(BM_SaveGame_InMemoryStore)->Unit(benchmark::kMicrosecond);

// The same save into the real SQLite store, committed and synced before SaveGame returns. The
// database goes under $PROPWASH_BENCH_DIR, else the current folder (the build folder), because
// /tmp is often a RAM disk and would hide the sync. Compare with the storage bench's disk floor.
void BM_SaveGame_SqliteStore(benchmark::State& state) {
  namespace fs = std::filesystem;
  const char* base = std::getenv("PROPWASH_BENCH_DIR");
  std::string folder = (fs::path(base && *base ? base : ".") / "propwash-save-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("cannot create the bench folder");
    return;
  }
  {
    eng::StoreOpenResult opened = eng::open_sqlite_store(fs::path(folder) / "propwash.db");
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
    } else {
      GameData::Init();
      GameData::store = opened.store.get();
      GameData::gameSave = WellUsedSave();
      for (auto _ : state) {
        GameData::SaveGame();
        ++GameData::gameSave.planeKills;
      }
      GameData::store = nullptr;
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_SaveGame_SqliteStore)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveText_Parse(benchmark::State& state) {
  const std::string text = GameSaveToJson(WellUsedSave());
  for (auto _ : state) benchmark::DoNotOptimize(GameSaveFromJson(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveText_Parse)->Unit(benchmark::kMicrosecond);

void BM_CloudBlock_EncodeDecode(benchmark::State& state) {
  const GAMESAVE save = WellUsedSave();
  for (auto _ : state) {
    std::vector<uint8_t> block = GameSaveToNrbf(save);
    benchmark::DoNotOptimize(GameSaveFromNrbf(block));
  }
}
BENCHMARK(BM_CloudBlock_EncodeDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_CloudBlock_Decode(benchmark::State& state) {
  const std::vector<uint8_t> block = GameSaveToNrbf(WellUsedSave());
  for (auto _ : state) benchmark::DoNotOptimize(GameSaveFromNrbf(block));
}
BENCHMARK(BM_CloudBlock_Decode)->Unit(benchmark::kMicrosecond);

}  // namespace
