// What the audio costs the main thread: the per-frame update with many voices (three per
// aircraft, more voices than channels, all moving). The cost of making the game's synthesized
// sounds is measured with them (bench/game/sound).
//   build/release/bench/engine/audio/bench_engine_audio
#include <benchmark/benchmark.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"

namespace {

using namespace eng;

void BM_UpdateVoices(benchmark::State& state) {
  set_log_level(LogLevel::Warn);
  const int aircraft = static_cast<int>(state.range(0));
  audio().open_null(128);
  Scene scene;
  scene.create_object("Camera").add_component<AudioListener>();
  // Looping clips as long as an engine drone (1 s) and a gun rattle (0.6 s); what they hold costs nothing here.
  ClipPtr engine = make_clip("engine", 44100, 1, std::vector<float>(44100)),
          gun = make_clip("gun", 44100, 1, std::vector<float>(26460));
  Random rng(7);
  std::vector<Transform*> planes;
  for (int i = 0; i < aircraft; ++i) {
    GameObject& go = scene.create_object("Plane");
    go.transform().set_position(rng.inside_unit_sphere() * 1500.0f);
    for (int v = 0; v < 3; ++v) {
      auto* s = go.add_component<AudioSource>();
      s->set_clip(v == 1 ? gun : engine);
      s->set_loop(true);
      s->set_spatial_blend(1);
      s->set_max_distance(v == 2 ? 1000.0f : 500.0f);
      s->play();
    }
    planes.push_back(&go.transform());
  }
  float step = 2.0f;
  for (auto _ : state) {
    // Back and forth, so the mix of near and far voices stays the same however long it runs.
    for (Transform* t : planes) t->translate({0, 0, step});
    step = -step;
    audio().update(1.0f / 60.0f);
  }
  state.counters["voices"] = aircraft * 3;
  state.counters["on_device"] = audio().stats().on_device;
}
BENCHMARK(BM_UpdateVoices)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
