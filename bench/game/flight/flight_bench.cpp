// Cost of the aircraft's fixed step.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/game/flight/bench_game_flight --benchmark_repetitions=10
//     --benchmark_report_aggregates_only=true
// Goals (one core, medians): 40 aircraft flying with every gun firing <= 1 ms per fixed step;
// one aircraft's full fixed step <= 10 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "engine/math/noise.h"
#include "game/combat/weapons/bullet.h"
#include "game/flight/pilot_routines.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;

namespace {

float hills(float x, float z) { return 300.0f * eng::perlin_noise(x * 0.0006f, z * 0.0006f); }

// The game's aircraft, all 14 in turn, in line abreast, five rows stacked 60 m apart, flying north with every
// gun firing over a 10 km terrain (so the rounds' rays have ground to test), invincible so
// the formation stays whole; the step is measured once some 700 rounds are in the air.
struct Formation {
  World w;
  std::vector<Airplane*> planes;
  explicit Formation(int count) {
    pilotRoutines().ChaseControl = [](Airplane& p, PlaneControl&) {
      p.control.throttle = 0.7f;
      p.control.joystick = {};
      p.control.gunOn = true;
    };
    eng::test::terrain(w.scene, {0, -20, 0}, 257, 10000, hills);
    for (int k = 0; k < count; ++k) {
      char name[24];
      std::snprintf(name, sizeof name, "planes/plane%02d", k % 14);
      Airplane& a = w.computer(name, {-4000 + 40.0f * static_cast<float>(k % 8), 700 + 60.0f * static_cast<float>(k / 8), -4000});
      a.ai_state = 3;
      a.ai_initSpeed = 100;
      a.isInvincible = true;
      planes.push_back(&a);
    }
    w.step(60);
  }
  ~Formation() { pilotRoutines() = PilotRoutines{}; }
};

void BM_FormationFiring(benchmark::State& state) {
  Formation f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.w.step();
  state.counters["rounds"] = static_cast<double>(f.w.scene.find_objects_of_type<Bullet>().size());
}
BENCHMARK(BM_FormationFiring)->Arg(40)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(500);

// One aircraft's own fixed step (control, force model, gear, weapons, clearance ray), without
// the physics world's step: the share each aircraft adds to a busy scene.
void BM_AircraftUpdate(benchmark::State& state) {
  Formation f(1);
  Airplane& a = *f.planes[0];
  a.control.gunOn = false;
  pilotRoutines().ChaseControl = [](Airplane& p, PlaneControl&) { p.control.throttle = 0.7f; };
  for (auto _ : state) {
    a.fixed_update();
    benchmark::DoNotOptimize(a.addTorq);
  }
}
BENCHMARK(BM_AircraftUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
