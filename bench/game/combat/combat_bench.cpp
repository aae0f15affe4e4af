// Cost of a battle and of each secondary weapon's step.
//   PROPWASH_JOBS=4 scripts/build release
//   taskset -c 4 build/release/bench/game/combat/bench_game_combat --benchmark_repetitions=10
//     --benchmark_report_aggregates_only=true
//   taskset -c 4 build/release/bench/game/combat/bench_game_combat --benchmark_filter=BM_Battle
//     (alone, so that its peak_MB is the battle's own; it runs first anyway)
// Goals (one core, medians): 30 ships with their guns, 40 ground vehicles and 40 aircraft with
// guns and secondary weapons in flight <= 2 ms per fixed step in total, headless, peak resident
// memory <= 200 MB; each weapon's step <= 2 us.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "engine/physics/physics_world.h"
#include "game/combat/weapons/bullet.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "support/strike_scenes.h"

using ai_test::AiWorld;
using eng::Vec3;

namespace {

double peak_megabytes() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// The whole fixed step of the battle (ships, guns and their rounds, vehicles, pilots, the flight
// step, the weapons in the air, the physics), from its 600th step on. What is in the air is
// counted every 100th step (a walk over the whole scene, which would cost more than the step).
void BM_Battle(benchmark::State& state) {
  AiWorld w;
  strike_test::Battle b = strike_test::battle(w, 30, 40, 40);
  auto* feeder = w.scene.create_object("Feeder").add_component<strike_test::WeaponFeeder>();
  feeder->aircraft = b.fighters;
  w.step(600);
  double weapons = 0, rounds = 0;
  int steps = 0, samples = 0;
  for (auto _ : state) {
    w.step();
    if (++steps % 100 != 0) continue;
    ++samples;
    weapons += static_cast<double>(w.scene.find_objects_of_type<Bomb>().size() + w.scene.find_objects_of_type<Rocket>().size() +
                                   w.scene.find_objects_of_type<Torpedo>().size());
    rounds += static_cast<double>(w.scene.find_objects_of_type<Bullet>().size());
  }
  state.counters["weapons_in_air"] = samples ? weapons / samples : 0;
  state.counters["rounds_in_air"] = samples ? rounds / samples : 0;
  state.counters["ships"] = static_cast<double>(b.ships.size());
  state.counters["vehicles"] = static_cast<double>(b.vehicles.size());
  state.counters["aircraft"] = static_cast<double>(b.fighters.size());
  state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_Battle)->Unit(benchmark::kMillisecond)->Iterations(2000);

// One weapon's own step (its strike test, its push), called on 100 weapons of a kind in the
// air over the sea and the field; the physics step between is not timed. Weapons about to run
// out of life are put back where they started.
template <class W>
void BM_WeaponStep(benchmark::State& state, const char* name, Vec3 velocity, bool in_water) {
  AiWorld w;
  std::vector<W*> weapons;
  std::vector<Vec3> starts;
  for (int k = 0; k < 100; ++k) {
    const Vec3 at{-1500.0f + 30 * static_cast<float>(k), in_water ? -2.0f : 2500.0f, -1500.0f};
    W* weapon = w.instantiate(name, at).template get_component<W>();
    weapon->template get_component<eng::Rigidbody>()->set_velocity(velocity);
    if constexpr (std::is_same_v<W, Torpedo>) weapon->inWater = in_water;
    weapons.push_back(weapon);
    starts.push_back(at);
  }
  w.step();
  auto& world = w.scene.system<eng::PhysicsWorld>();
  for (auto _ : state) {
    for (W* weapon : weapons) weapon->fixed_update();
    state.PauseTiming();
    world.fixed_step(0.02f);
    world.dispatch_events();
    for (size_t k = 0; k < weapons.size(); ++k) {
      if (weapons[k]->timecount < W::kLifetime - 5) continue;
      weapons[k]->timecount = 0;
      weapons[k]->transform().set_position(starts[k]);
      weapons[k]->template get_component<eng::Rigidbody>()->set_velocity(velocity);
    }
    state.ResumeTiming();
  }
  state.counters["per_weapon"] = benchmark::Counter(static_cast<double>(weapons.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_BombStep(benchmark::State& s) { BM_WeaponStep<Bomb>(s, "weapons/bomb", {0, -40, 80}, false); }
void BM_RocketStep(benchmark::State& s) { BM_WeaponStep<Rocket>(s, "weapons/rocket", {0, 0, 150}, false); }
void BM_TorpedoStep(benchmark::State& s) { BM_WeaponStep<Torpedo>(s, "weapons/torpedo", {0, 0, 30}, true); }
BENCHMARK(BM_BombStep)->Iterations(5000);
BENCHMARK(BM_RocketStep)->Iterations(5000);
BENCHMARK(BM_TorpedoStep)->Iterations(5000);

}  // namespace
