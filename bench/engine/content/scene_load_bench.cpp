// Loading a scene file of a few hundred objects: parsing it (with its templates) into
// prototypes, and copying the kept prototypes into the live scene (what a retry costs).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_assets.h"
#include "engine/content/asset_scene_loader.h"

using namespace eng;

namespace {

// count objects: a third instances of the drone template with overrides, the rest plain
// objects with two components each, every one referring to the object before it.
std::string scene_text(int count) {
  std::string s = R"({"settings": {"fog": {"density": 0.001}}, "objects": [)";
  for (int i = 0; i < count; ++i) {
    std::string name = "Obj" + std::to_string(i);
    std::string pos = std::to_string(i * 3);
    pos.insert(0, 1, '[');
    pos += ", 0, " + std::to_string(i % 17) + "]";
    if (i) s += ",\n";
    if (i % 3 == 0) {
      s += R"({"instance": "drone", "name": ")" + name + R"(", "transform": {"position": )" + pos +
           R"(}, "set": {"Stats": {"hp": )" + std::to_string(100 + i) + "}}}";
    } else {
      std::string prev = i > 0 ? "Obj" + std::to_string(i - 1) : "";
      s += R"({"name": ")" + name + R"(", "tag": "DotR", "layer": 9, "transform": {"position": )" + pos +
           R"(, "rotation": [0, )" + std::to_string(i % 360) + R"(, 0]}, "components": [)" +
           R"({"type": "Pilot", "muzzle": {"ref": ")" + prev + R"("}}, {"type": "Stats", "label": "x"}]})";
    }
  }
  return s + "]}";
}

void BM_SceneParse(benchmark::State& state) {
  bench::register_types();
  bench::TempAssets assets("scene_parse");
  assets.write("templates/drone.json", bench::kSmallTemplate);
  assets.write("scenes/Big.json", scene_text(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    AssetLibrary library(assets.dir());
    if (!library.load_scene("Big")) {
      state.SkipWithError("the scene did not load");
      return;
    }
  }
}
BENCHMARK(BM_SceneParse)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_SceneReload(benchmark::State& state) {
  bench::register_types();
  bench::TempAssets assets("scene_reload");
  assets.write("templates/drone.json", bench::kSmallTemplate);
  assets.write("scenes/Big.json", scene_text(static_cast<int>(state.range(0))));
  AssetLibrary library(assets.dir());
  AssetSceneLoader loader(library);
  Scene scene;
  std::string error;
  for (auto _ : state) {
    scene.clear_for_load();
    if (!loader.load(scene, "Big", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}
BENCHMARK(BM_SceneReload)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
