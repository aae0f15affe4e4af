// Copying a loaded template 1,000 times into a live scene and destroying the copies at the end
// of the frame. Goal: at most 5 ms for all of it.
#include <benchmark/benchmark.h>

#include "bench_assets.h"
#include "engine/content/asset_library.h"

using namespace eng;

namespace {

void BM_InstantiateAndDestroy(benchmark::State& state) {
  bench::register_types();
  bench::TempAssets assets("instantiate");
  assets.write("templates/drone.json", bench::kSmallTemplate);
  AssetLibrary library(assets.dir());
  const GameObject* drone = library.load_template("drone");
  if (!drone) {
    state.SkipWithError("the template did not load");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  Scene scene;
  std::vector<GameObject*> copies(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i)
      copies[static_cast<size_t>(i)] = &scene.instantiate(*drone, {static_cast<float>(i), 0, 0}, Quat::identity());
    for (GameObject* c : copies) scene.destroy(c);
    scene.end_of_frame();
  }
  if (scene.object_count() != 0) state.SkipWithError("copies left behind");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
