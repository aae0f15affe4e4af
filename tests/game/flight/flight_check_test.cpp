// Every plane of the game flies a whole flight as the player: take-off from the airfield's runway
// (a seaplane from the sea), a climb to 300 m, a level run, a 360-degree turn, a stall and its
// recovery, a circuit, a landing below the crash speed and a roll-out to a stop. The scripted
// pilot works the player's named inputs (flight_check_pilot.h).
//
// The disabled case PrintTuningTable flies them all and prints the figures for
// the tuning table in docs/aircraft.md:
//   build/debug/tests/game/flight/test_game_flight_check --gtest_also_run_disabled_tests
//     --gtest_filter='*PrintTuningTable*'
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "flight_check_pilot.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;

namespace {

struct PlaneCase {
  const char* name;  // template under planes/
  bool seaplane;
};
void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

const PlaneCase kPlanes[] = {
    {"plane00", false}, {"plane01", false}, {"plane02", true},  {"plane03", false}, {"plane04", false},
    {"plane05", false}, {"plane06", false}, {"plane07", false}, {"plane08", false}, {"plane09", false},
    {"plane10", false}, {"plane11", false}, {"plane12", true},  {"plane13", false},
};

constexpr float kCrashKnots = 140;

struct Flight {
  FlightLog log;
  float mass = 0;
  float power = 0, agility = 0;  // the plane's figures 0 and 1
  std::string shown_name;
};

void print_row(const char* name, const Flight& f) {
  const FlightLog& l = f.log;
  std::printf("| %s | %s | %.2f | %.2f | %.0f | %.0f | %.0f | %.0f | %.0f | %.1f | %.1f | %.0f | %.0f |%s\n", name,
              f.shown_name.c_str(), f.power, f.agility, f.mass, l.takeoff_knots, l.takeoff_run_m, l.stall_knots,
              l.top_knots, l.climb_rate, l.turn_seconds, l.touchdown_knots, l.rollout_m,
              l.stopped && !l.destroyed ? "" : " (incomplete)");
}

Flight fly(const PlaneCase& c) {
  reset_world();
  eng::input().clear_overrides();
  eng::Scene scene;
  // The pilot steps first, so the aircraft reads this step's inputs.
  FlightCheckPilot* pilot = scene.create_object("Pilot").add_component<FlightCheckPilot>();
  Controller ctl = add_controller(scene);
  add_airfield(scene);
  const eng::GameObject& t = load(std::string("planes/") + c.name);
  const Airplane* proto = t.get_component<Airplane>();
  eng::Vec3 ground = proto ? proto->GroundOffset : eng::Vec3{0, 2, 0};
  eng::Vec3 lane = c.seaplane ? eng::Vec3{Airfield::kSeaLaneX, 0, -3000}
                              : eng::Vec3{Airfield::kRunwayX, Airfield::kRunwayTop, Airfield::kRunwaySouth + 300};
  eng::Vec3 start = c.seaplane ? eng::Vec3{lane.x, ground.y + 0.2f, -6000}
                               : eng::Vec3{lane.x, lane.y + ground.y + 0.3f, Airfield::kRunwaySouth + 60};
  Airplane& a = spawn_in(scene, std::string("planes/") + c.name, start, eng::Quat::euler(ground.x, 0, 0));
  a.isAI = false;
  a.type = -1;
  ctl.gc->player = &a;
  a.InitSpec();
  if (c.seaplane) {
    a.SetGearUp();
  } else {
    a.SetGearDown();
    a.grounded = true;
  }
  pilot->plane = &a;
  pilot->seaplane = c.seaplane;
  pilot->lane = lane;
  for (int i = 0; i < 60 * 50 * 12 && pilot->log.phase != 10; ++i) eng::test::step(scene);
  eng::input().clear_overrides();
  Flight f;
  f.log = pilot->log;
  f.mass = a.Body()->mass();
  f.power = a.spec.size() > 1 ? a.spec[0] : 0;
  f.agility = a.spec.size() > 1 ? a.spec[1] : 0;
  f.shown_name = a.game_object().name;
  return f;
}

class FlightCheck : public testing::TestWithParam<PlaneCase> {};

TEST_P(FlightCheck, TakesOffClimbsTurnsStallsAndLands) {
  const PlaneCase& c = GetParam();
  Flight f = fly(c);
  print_row(c.name, f);
  const FlightLog& l = f.log;
  SCOPED_TRACE(std::string(c.name) + " stopped in phase " + l.last_phase_name + " after " +
               std::to_string(l.steps) + " steps");
  EXPECT_FALSE(l.destroyed);
  EXPECT_TRUE(l.airborne);
  EXPECT_TRUE(l.reached_300);
  EXPECT_TRUE(l.turned_360);
  EXPECT_TRUE(l.stalled);
  EXPECT_TRUE(l.recovered);
  EXPECT_TRUE(l.on_final);
  EXPECT_TRUE(l.touched_down);
  EXPECT_LT(l.touchdown_knots, kCrashKnots);
  EXPECT_TRUE(l.stopped);
  // Believable figures: off the ground well below the crash speed, a stall slower than the
  // take-off, a climb, and room to spare below the circuit height.
  EXPECT_GT(l.takeoff_knots, 40);
  EXPECT_LT(l.takeoff_knots, 130);
  EXPECT_LT(l.stall_knots, l.takeoff_knots + 10);
  EXPECT_GT(l.climb_rate, 2);
  EXPECT_GT(l.top_knots, 1.4f * l.takeoff_knots);
  EXPECT_GT(l.min_height_after_takeoff, 40);
}

INSTANTIATE_TEST_SUITE_P(Planes, FlightCheck, testing::ValuesIn(kPlanes),
                         [](const testing::TestParamInfo<PlaneCase>& i) { return std::string(i.param.name); });

TEST(FlightCheckTable, DISABLED_PrintTuningTable) {
  std::printf("| plane | name | power | agility | mass kg | take-off kn | take-off run m | stall kn | top kn | "
              "climb m/s | 360 s | touch-down kn | roll-out m |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const PlaneCase& c : kPlanes) print_row(c.name, fly(c));
}

}  // namespace
