#pragma once
// The times of single steps (a fixed step, a pilot's decision) within one benchmark, and their
// distribution: each step's time goes to the benchmark as its iteration time (manual time) and
// is kept, and the median, 99th percentile and worst become counters at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_mission {

class StepTimes {
 public:
  explicit StepTimes(size_t expected = 0) { us_.reserve(expected); }

  // Runs `step` once and keeps its time; the seconds it took.
  template <class Step>
  double Time(Step&& step) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    us_.push_back(s * 1e6);
    return s;
  }

  // Sorts what was kept; the figures below read the sorted times (0 when none were kept).
  void Sort() { std::sort(us_.begin(), us_.end()); }
  double median() const { return us_.empty() ? 0 : us_[us_.size() / 2]; }
  double p99() const { return us_.empty() ? 0 : us_[us_.size() * 99 / 100]; }
  double worst() const { return us_.empty() ? 0 : us_.back(); }
  size_t count() const { return us_.size(); }

  // Sorts and sets the counters "median_us" and "p99_us".
  void Report(benchmark::State& state) {
    Sort();
    state.counters["median_us"] = median();
    state.counters["p99_us"] = p99();
  }

 private:
  std::vector<double> us_;
};

}  // namespace bench_mission
