// What a save costs on the real disk: set_string with the ~20 KB save text and set_int, each
// committed and synced before it returns. Reports the median and tail of single calls.
//
// The files go to a fresh folder under $PROPWASH_BENCH_DIR, else under the current folder
// (the build folder), because /tmp is a RAM disk on many desktops and would hide the sync.
//   build/release/bench/engine/storage/bench_engine_storage --benchmark_min_time=3
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/sqlite_store.h"

namespace {
namespace fs = std::filesystem;

constexpr long kTmpfsMagic = 0x01021994;

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("PROPWASH_BENCH_DIR");
    std::string pattern = (fs::path(base && *base ? base : ".") / "propwash-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = fs::absolute(pattern).lexically_normal();
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::string label() const {
    struct statfs info {};
    bool ram = ::statfs(path_.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kTmpfsMagic;
    return path_.parent_path().string() + (ram ? " (tmpfs: RAM, not a disk)" : "");
  }

 private:
  fs::path path_;
};

// Times each call on its own: the median says what a typical save costs, the tail shows the
// occasional checkpoint of the write-ahead log into the main file.
template <class F>
void timed_calls(benchmark::State& state, const BenchFolder& folder, F&& call) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!call(ms.size())) {
      state.SkipWithError("the write failed");
      return;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
  state.SetLabel(folder.label());
}

std::unique_ptr<eng::KeyValueStore> open_store(benchmark::State& state, const BenchFolder& folder) {
  if (folder.path().empty()) {
    state.SkipWithError("cannot create the bench folder");
    return nullptr;
  }
  eng::StoreOpenResult r = eng::open_sqlite_store(folder.path() / "propwash.db");
  if (!r.store) state.SkipWithError(r.error.c_str());
  return std::move(r.store);
}

void BM_SetString20K(benchmark::State& state) {
  BenchFolder folder;
  auto store = open_store(state, folder);
  if (!store) return;
  std::string save_text(20 * 1024, 'x');
  timed_calls(state, folder, [&](size_t i) {
    save_text[i % save_text.size()] = static_cast<char>('a' + i % 26);  // a real save changes
    return store->set_string("GameSave", save_text);
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(save_text.size()));
}
BENCHMARK(BM_SetString20K)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SetInt(benchmark::State& state) {
  BenchFolder folder;
  auto store = open_store(state, folder);
  if (!store) return;
  timed_calls(state, folder, [&](size_t i) { return store->set_int("fuel", static_cast<int>(i)); });
}
BENCHMARK(BM_SetInt)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same 20 KB through write_file_atomic (replays, "Mission.dat"): two syncs and a rename.
void BM_WriteFileAtomic20K(benchmark::State& state) {
  BenchFolder folder;
  std::string bytes(20 * 1024, 'r');
  timed_calls(state, folder, [&](size_t) { return eng::write_file_atomic(folder.path() / "Replay.dat", bytes).empty(); });
}
BENCHMARK(BM_WriteFileAtomic20K)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor any durable write pays on this disk: one 4 KB write and fdatasync.
void BM_DiskSyncFloor(benchmark::State& state) {
  BenchFolder folder;
  int fd = ::open((folder.path() / "sync.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create the file");
    return;
  }
  std::string page(4096, 's');
  timed_calls(state, folder, [&](size_t) {
    return ::pwrite(fd, page.data(), page.size(), 0) == static_cast<ssize_t>(page.size()) && ::fdatasync(fd) == 0;
  });
  ::close(fd);
}
BENCHMARK(BM_DiskSyncFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
