// Cost of the computer pilots.
//   PROPWASH_JOBS=4 scripts/build release
//   build/release/bench/game/flight/bench_game_flight_ai --benchmark_repetitions=10
//     --benchmark_report_aggregates_only=true
// Goals (one core, medians): a dogfight of 40 computer fighters, guns firing, <= 1 ms per
// fixed step in total (pilots, flight step, rounds, physics); one routine's step <= 2 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/noise.h"
#include "game/combat/weapons/bullet.h"
#include "game/flight/ai/pilots.h"
#include "support/ai_scenes.h"
#include "support/physics_scenes.h"

using namespace ai_test;

namespace {

float hills(float x, float z) { return 300.0f * eng::perlin_noise(x * 0.0006f, z * 0.0006f); }

// 20 duels mingled over some 6 x 6 km of hills, invincible so the fight goes on, measured from
// the first passes on (the first 1500 steps close the range).
void BM_Dogfight(benchmark::State& state) {
  AiWorld w;
  eng::test::terrain(w.scene, {3000, -20, 2000}, 257, 10000, hills);
  std::vector<Airplane*> planes = dogfight(w, static_cast<int>(state.range(0)) / 2);
  for (Airplane* a : planes) a->isInvincible = true;
  w.step(1500);
  int firing = 0, steps = 0;
  for (auto _ : state) {
    w.step();
    ++steps;
    for (Airplane* a : planes) firing += a->control.gunOn ? 1 : 0;
  }
  int alive = 0;
  for (Airplane* a : planes) alive += a->isDead ? 0 : 1;
  state.counters["firing"] = static_cast<double>(firing) / static_cast<double>(steps);
  state.counters["rounds"] = static_cast<double>(w.scene.find_objects_of_type<Bullet>().size());
  state.counters["flying"] = alive;
}
BENCHMARK(BM_Dogfight)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One routine's step, called directly on an aircraft in a scene that gives it its usual work:
// an enemy off the nose, a leader, a route, a target list.
struct RoutineScene {
  AiWorld w;
  Airplane* me = nullptr;
  RoutineScene() {
    me = &flying(w, {0, 1000, 0}, 0, 3, 110);
    Airplane& other = flying(w, {300, 1000, 600}, 30, 0, 110);
    building(w, {-1000, 0, 1500});
    other.waypoint = {&route_point(w, {0, 1000, 20000})};
    me->waypoint = {&route_point(w, {4000, 1200, 4000}), &route_point(w, {-4000, 900, 8000})};
    me->enemy = &other.transform();
    w.step();
    me->height = 1000;
  }
};

void BM_Routine(benchmark::State& state, PilotRoutine routine, int ai_state) {
  RoutineScene s;
  Airplane& a = *s.me;
  if (ai_state == 4) {
    a.waypoint.insert(a.waypoint.begin(), &s.w.scene.find("Building")->transform());
    a.enemy = nullptr;
  }
  a.ai_state = ai_state;
  if (ai_state == 5) {
    a.takeoffDelay = 0;  // on its climb-out
    a.height = 100;
  } else {
    a.takeoffDelay = 1000000000;  // a break still patrolling
  }
  for (auto _ : state) {
    routine(a, a.control);
    benchmark::DoNotOptimize(a.control.joystick);
    a.ai_state = ai_state;
  }
}
BENCHMARK_CAPTURE(BM_Routine, WPControl, &pilot::WPControl, 0)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_Routine, WingmanControl, &pilot::WingmanControl, 1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_Routine, PatrolControl, &pilot::PatrolControl, 2)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_Routine, ChaseControl, &pilot::ChaseControl, 3)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_Routine, GroundAttackControl, &pilot::GroundAttackControl, 4)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_Routine, TakeoffControl, &pilot::TakeoffControl, 5)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_Routine, BombingControl, &pilot::BombingControl, 6)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_Routine, BreakControl, &pilot::BreakControl, 7)->Unit(benchmark::kNanosecond);

}  // namespace
