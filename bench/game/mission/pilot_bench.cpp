// The mission pilot's decision in a strike, where it predicts its weapon's flight every step
// (the bomb's fall, the rockets' flight): one step of MissionAutopilot::Step, the fixed steps
// between not measured. Argument: the secondary weapon (SecWeapon 1 rockets, 3 bombs) against
// a cargo ship under way, from the approach through the runs. The goal is 5 us a step.
//   build/release/bench/game/mission/bench_game_pilot --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "game/combat/targets/route_mesh.h"
#include "game/combat/targets/target_ship.h"
#include "game/flight/airplane.h"
#include "game/flight/plane_control.h"
#include "step_times.h"
#include "support/flight_scenes.h"
#include "support/pilot_scenes.h"

namespace {

using eng::Vec3;

constexpr int kPlane = 5;  // the heavy twin: bombs and rockets

void BM_PilotStrikeDecision(benchmark::State& state) {
  eng::set_log_level(eng::LogLevel::Warn);
  pilot_test::PilotRange range(kPlane, pilot_test::TableFigures(kPlane));
  range.Place({0, 600, 0}, 0, 90);
  const Vec3 at{-1200, 0, 6000};
  eng::GameObject& ship = range.w.scene.instantiate(flight_test::load("ships/cargo_ship"), at, eng::Quat::euler(0, 90, 0));
  RouteMesh* route = range.w.scene.create_object("Route").add_component<RouteMesh>();
  for (Vec3 p : {at + Vec3{20000, 0, 0}, at}) route->vertices.push_back({-p.x, p.z, p.y});
  ship.get_component<TargetShip>()->AI_mesh = route;
  ship.get_component<Target>()->isInvincible = true;  // the runs go on for the whole measurement
  Objective& strike = range.w.add(ObjectiveType::Destroy, 10);
  strike.enemy = {&ship};
  strike.targets = strike.enemy;
  range.w.add(ObjectiveType::Accomplished);
  range.w.mission->sec_weapon = static_cast<int>(state.range(0));
  range.Launch();
  bench_mission::StepTimes times(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    PlayerInput input;
    state.SetIterationTime(times.Time([&] { input = range.Decide(); }));
    range.Fly(input);
  }
  times.Report(state);
  state.counters["max_us"] = times.worst();
}
BENCHMARK(BM_PilotStrikeDecision)
    ->Arg(SecWeapon::Rockets)
    ->Arg(SecWeapon::Bomb)
    ->Iterations(6000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
