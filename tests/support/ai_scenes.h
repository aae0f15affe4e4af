#pragma once
// Scenes for the computer-pilot tests, benchmarks and the duel report: the flight world with the
// pilots plugged in and a wide sea around it, route points carrying orders in their scale,
// airborne and parked computer fighters of the test template, plain buildings to attack, and
// the start of a duel between two equal fighters.
#include <cstdint>
#include <vector>

#include "game/combat/targets/target.h"
#include "support/flight_scenes.h"

namespace ai_test {

using flight_test::World;

inline constexpr const char* kFighter = "planes/test/fighter";

// A flight world (see flight_scenes.h) with the pilot routines installed and a 60 km square of
// sea around the runway, so clearance is measured wherever a fight wanders.
struct AiWorld : World {
  explicit AiWorld(bool with_controller = true);
};

// A route point; its local scale carries the orders: z the wanted speed in m/s, y the gear
// order (2 down, 1 up; 0 none).
eng::Transform& route_point(World& w, eng::Vec3 position, float speed = 110, float gear = 0);

// A computer fighter of the test template with its figures applied, in the air with the gear
// up, flying level at `speed` m/s toward `heading` (degrees about the vertical, 0 = +z).
Airplane& flying(World& w, eng::Vec3 position, float heading, int state, float speed = 110, const char* tag = "AirR",
                 const char* plane = kFighter);
// The same, parked on the runway (x < 0) with the gear down and `grounded` set.
Airplane& parked(World& w, eng::Vec3 position, float heading, int state, const char* tag = "AirR");

// A plain building target: a 10 m block of `hp` hit points on the ground at `position`.
Target& building(World& w, eng::Vec3 position, int hp = 300);

// Two computer fighters with equal figures set up for a duel from a start geometry drawn from
// `seed`: 800 to 2500 m apart at 800 to 2500 m of height, each with a random heading and speed,
// each chasing the other. One is "AirR", the other "AirG"; both fly the template `plane`.
struct Duel {
  Airplane* red = nullptr;
  Airplane* blue = nullptr;
};
Duel duel(World& w, uint64_t seed, eng::Vec3 centre = {0, 0, 0}, const char* plane = kFighter);

// A furball of `pairs` duels (seeds seed, seed + 1, ...) whose centres lie 1500 m apart on a
// grid five wide, so the fights mingle. Red first, then blue, pair by pair.
std::vector<Airplane*> dogfight(World& w, int pairs, uint64_t seed = 1);

}  // namespace ai_test
