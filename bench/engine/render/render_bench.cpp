// Speed of the picture: the sample scene's frame in a window (under Xvfb with Mesa's
// software GL on machines without a GPU), and the CPU work behind it.
//   xvfb-run -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_render
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/terrain_mesh.h"
#include "engine/window/window.h"
#include "support/sample_scene.h"

using namespace eng;
using namespace sample;

namespace {

// One window for the whole run, opened on first use.
struct Screen {
  Window window;
  std::unique_ptr<SceneRenderer> renderer;
  std::string error;
  Screen() {
    WindowConfig c;
    c.vsync = false;
    c.title = "bench_render";
    if (window.open(c, &error)) renderer = SceneRenderer::create(&error);
  }
};

Screen& screen() {
  static Screen s;
  return s;
}

void BM_SampleSceneFrame(benchmark::State& state) {
  Screen& s = screen();
  if (!s.renderer) {
    state.SkipWithError(("no display: " + s.error).c_str());
    return;
  }
  Engine engine;
  engine.set_headless(true);
  build_sample_scene(engine.scene());
  int w = 0, h = 0;
  s.window.drawable_size(w, h);
  // Warm up: the first frames upload the terrain and compile the driver's shader variants.
  for (int i = 0; i < 10; ++i) {
    engine.frame(0);
    s.renderer->render(engine.scene(), w, h);
    s.window.swap();
  }
  for (auto _ : state) {
    engine.frame(0);
    s.renderer->render(engine.scene(), w, h);
    s.window.swap();
  }
  const RenderStats& rs = s.renderer->stats();
  state.counters["draws"] = rs.draw_calls;
  state.counters["triangles"] = static_cast<double>(rs.triangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampleSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

// Objects, meshes and trees; the terrain field is shared from the cache once made.
void BM_BuildSampleScene(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    engine.set_headless(true);
    benchmark::DoNotOptimize(build_sample_scene(engine.scene()).terrain);
  }
}
BENCHMARK(BM_BuildSampleScene)->Unit(benchmark::kMillisecond);

void BM_TerrainField(benchmark::State& state) {
  TerrainDesc d = sample_terrain_desc();
  for (auto _ : state) benchmark::DoNotOptimize(build_height_field(d));
}
BENCHMARK(BM_TerrainField)->Unit(benchmark::kMillisecond);

void BM_TerrainMesh(benchmark::State& state) {
  Engine engine;
  SampleScene s = build_sample_scene(engine.scene());
  const HeightField& field = *s.terrain->get_component<Terrain>()->field();
  for (auto _ : state) benchmark::DoNotOptimize(build_terrain_mesh(field, TerrainLook{}, 32).vertices.size());
}
BENCHMARK(BM_TerrainMesh)->Unit(benchmark::kMillisecond);

void BM_AircraftMesh(benchmark::State& state) {
  MeshDesc d = sample_aircraft_desc();
  for (auto _ : state) benchmark::DoNotOptimize(build_mesh(d));
}
BENCHMARK(BM_AircraftMesh)->Unit(benchmark::kMicrosecond);

void BM_ParticleStep(benchmark::State& state) {
  Engine engine;
  ParticleSettings s = game_preset("smoke_trail");
  s.max_particles = 2000;
  s.rate = 2000;
  s.lifetime = {100, 100};
  auto* e = engine.scene().create_object("Smoke").add_component<ParticleEmitter>();
  e->set_settings(s);
  e->simulate(1.0f);
  for (auto _ : state) e->simulate(0.0166f);
  state.counters["particles"] = e->particle_count();
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

void BM_WorldToViewport(benchmark::State& state) {
  Engine engine;
  auto* cam = engine.scene().create_object("Camera").add_component<Camera>();
  cam->transform().set_position({100, 50, -300});
  cam->transform().look_at({0, 0, 0});
  Vec3 p{10, 20, 30};
  for (auto _ : state) {
    p.x += 0.001f;
    benchmark::DoNotOptimize(cam->world_to_viewport_point(p));
  }
}
BENCHMARK(BM_WorldToViewport);

}  // namespace
