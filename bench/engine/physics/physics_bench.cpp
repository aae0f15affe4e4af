// Cost of one fixed step of the physics world in scenes the size of a mission.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/engine/physics/bench_engine_physics --benchmark_repetitions=10
//     --benchmark_report_aggregates_only=true
// Goal: median <= 1 ms for the combat scene (40 compound bodies over a 257 x 257 terrain of
// 10 km, 400 short raycasts) on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/math/noise.h"
#include "engine/math/random.h"
#include "support/physics_scenes.h"

using namespace eng;

namespace {

float hills(float x, float z) { return 300.0f * perlin_noise(x * 0.0006f, z * 0.0006f) + 20.0f * perlin_noise(x * 0.01f, z * 0.01f); }

// Keeps the bodies busy: a push along their nose now and then, and the strike rays of 400
// bullets, cast from behaviours as the game does.
class Traffic : public Behaviour {
 public:
  std::vector<Rigidbody*> bodies;
  int rays = 0;
  int tick = 0;
  int hits = 0;
  void fixed_update() override {
    ++tick;
    for (size_t i = 0; i < bodies.size(); ++i)
      if ((tick + static_cast<int>(i)) % 50 == 0) bodies[i]->add_relative_force({0, 0.5f, 3.0f}, ForceMode::VelocityChange);
    PhysicsWorld& world = scene().system<PhysicsWorld>();
    RaycastHit hit;
    for (int r = 0; r < rays; ++r) {
      Rigidbody& near = *bodies[static_cast<size_t>(r) % bodies.size()];
      float a = static_cast<float>(r * 37 + tick);
      Vec3 from = near.position() + Vec3{25.0f * std::sin(a), 10.0f, 25.0f * std::cos(a)};
      Vec3 dir = Vec3{-std::sin(a), -0.4f, -std::cos(a)};
      if (world.raycast(from, dir, 30.0f, 1553, hit)) ++hits;
    }
  }
};

struct CombatScene {
  Scene scene;
  Traffic* traffic = nullptr;
  explicit CombatScene(int bodies, int rays) {
    test::reset_physics();
    test::terrain(scene, {0, 0, 0}, 257, 10000.0f, hills);
    traffic = scene.create_object("Traffic").add_component<Traffic>();
    traffic->rays = rays;
    Random rng(7);
    for (int i = 0; i < bodies; ++i) {
      float x = rng.range(-3000.0f, 3000.0f), z = rng.range(-3000.0f, 3000.0f);
      Rigidbody& rb = test::compound_body(scene, {x, hills(x, z) + 3.0f, z}, 3 + i % 2, 3000.0f);
      rb.transform().set_rotation(Quat::euler(0, rng.range(0.0f, 360.0f), 0));
      traffic->bodies.push_back(&rb);
    }
    test::step(scene, 100);  // settle onto the ground
  }
};

void BM_CombatStep(benchmark::State& state) {
  CombatScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) s.scene.run_fixed_step();
  PhysicsStats st = s.scene.system<PhysicsWorld>().stats();
  state.counters["touching_pairs"] = static_cast<double>(st.touching_pairs);
  state.counters["ray_hits_per_step"] = static_cast<double>(s.traffic->hits) / static_cast<double>(s.traffic->tick);
}
BENCHMARK(BM_CombatStep)->Args({40, 400})->Args({40, 0})->Unit(benchmark::kMillisecond);

void BM_ProjectileStep(benchmark::State& state) {
  test::reset_physics();
  Scene scene;
  Random rng(3);
  for (int i = 0; i < state.range(0); ++i)
    test::projectile(scene, {0, 1000, 0}, rng.on_unit_sphere() * 1000.0f, true);
  test::step(scene, 2);
  for (auto _ : state) scene.run_fixed_step();
}
BENCHMARK(BM_ProjectileStep)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_WheeledStep(benchmark::State& state) {
  test::reset_physics();
  Scene scene;
  test::terrain(scene, {0, 0, 0}, 257, 10000.0f, hills);
  for (int i = 0; i < state.range(0); ++i) {
    float x = 20.0f * static_cast<float>(i), z = 0;
    test::Cart c = test::cart(scene, {x, hills(x, z) + 1.5f, z});
    for (WheelCollider* w : c.wheels) w->set_motor_torque(200);
  }
  test::step(scene, 50);
  for (auto _ : state) scene.run_fixed_step();
}
BENCHMARK(BM_WheeledStep)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
