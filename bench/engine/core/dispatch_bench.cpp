// Behaviour dispatch: one fixed step over 2,000 live behaviours whose fixed_update touches a
// field. Goal: at most 0.1 ms per step.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"

using namespace eng;

namespace {

struct Ticker : Behaviour {
  int ticks = 0;
  void fixed_update() override { ++ticks; }
};

void BM_FixedStepDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene;
  std::vector<Ticker*> all;
  for (int i = 0; i < count; ++i) all.push_back(scene.create_object("T").add_component<Ticker>());
  scene.run_fixed_step();  // runs the starts
  for (auto _ : state) scene.run_fixed_step();
  benchmark::DoNotOptimize(all.front()->ticks);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FixedStepDispatch)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same behaviours spread as ten per object, as on an aircraft with its guns and effects.
void BM_FixedStepDispatchTenPerObject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene;
  for (int i = 0; i < count / 10; ++i) {
    GameObject& go = scene.create_object("T");
    for (int k = 0; k < 10; ++k) go.add_component<Ticker>();
  }
  scene.run_fixed_step();
  for (auto _ : state) scene.run_fixed_step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FixedStepDispatchTenPerObject)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
