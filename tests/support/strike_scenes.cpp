/*
 * Sets up a repeatable battle: the player's aircraft first, then ships, vehicles and fighters,
 * with pointers to them gathered in the returned struct. Each ship gets a route of its own, while
 * the vehicles of one convoy share theirs. The feeder is separate and works step by step through
 * the aircraft it is given.
 */
#include "support/strike_scenes.h"

#include <string>

#include "game/combat/targets/route_mesh.h"
#include "game/combat/weapons/anti_air.h"
#include "game/flight/plane_control.h"

using eng::Quat;
using eng::Vec3;

namespace strike_test {

namespace {

constexpr const char* kShips[] = {"ships/destroyer", "ships/cruiser", "ships/cargo_ship", "ships/patrol_boat",
                                  "ships/battleship"};
constexpr const char* kConvoy[] = {"vehicles/truck", "vehicles/armoured_car", "vehicles/truck", "vehicles/tank"};

// A closed loop: a rectangle `w` by `h` metres from `corner`, run anticlockwise seen from above.
RouteMesh& loop(eng::Scene& scene, Vec3 corner, float w, float h) {
  RouteMesh* r = scene.create_object("Route").add_component<RouteMesh>();
  for (Vec3 p : {corner, corner + Vec3{0, 0, h}, corner + Vec3{w, 0, h}, corner + Vec3{w, 0, 0}})
    r->vertices.push_back({-p.x, p.z, p.y});
  return *r;
}

}  // namespace

Battle battle(ai_test::AiWorld& w, int ships, int vehicles, int fighters) {
  Battle b;
  constexpr Vec3 kFleet{2500, 0, 0};
  b.player = &w.player(ai_test::kFighter, kFleet + Vec3{0, 400, 0});
  b.player->isMenu = true;  // a fixed mark for the guns: it does not fly
  b.player->isInvincible = true;
  b.player->Body()->set_use_gravity(false);

  for (int k = 0; k < ships; ++k) {
    // Ship 7 gets column 1, row 1 and so stands at (1960, 0, -400).
    const int col = k % 6, row = k / 6;
    const Vec3 at = kFleet + Vec3{-900.0f + 360 * col, 0, -800.0f + 400 * row};
    auto* s = w.instantiate(kShips[k % 5], at).get_component<TargetShip>();
    // Loops 250 m wide in columns 360 m apart leave 110 m between neighbouring columns.
    s->AI_mesh = &loop(w.scene, at + Vec3{0, 0, 200}, 250, 1400);
    s->isTurret = true;
    s->isInvincible = true;
    for (AntiAir* gun : s->game_object().get_components_in_children<AntiAir>()) gun->range = 1500;
    b.ships.push_back(s);
  }

  // Convoys of four on the field, then trains of a locomotive and its wagons.
  int made = 0;
  for (int convoy = 0; made < vehicles; ++convoy) {
    const bool train = convoy % 3 == 2;
    const Vec3 start{-1800.0f + 400 * static_cast<float>(convoy % 4), 0.1f, -1700.0f + 900 * static_cast<float>(convoy / 4)};
    RouteMesh& route = loop(w.scene, start, 300, 2500);
    const int length = train ? 6 : 4;
    // The total can cut a convoy short: 10 vehicles make two convoys of four, then a locomotive
    // with one wagon.
    for (int k = 0; k < length && made < vehicles; ++k, ++made) {
      const std::string name = train ? (k == 0 ? "vehicles/locomotive" : "vehicles/wagon") : kConvoy[k % 4];
      // Followers line up behind the start because the route's first leg runs towards +z.
      auto* v = w.instantiate(name, start + Vec3{0, 0, -16.0f * static_cast<float>(k)}).get_component<GroundVehicle>();
      v->AI_mesh = &route;
      v->isInvincible = true;
      b.vehicles.push_back(v);
    }
  }

  b.fighters = ai_test::dogfight(w, fighters / 2);
  for (Airplane* a : b.fighters) a->isInvincible = true;
  return b;
}

void WeaponFeeder::fixed_update() {
  // The empty test comes first, so steps are not counted without aircraft and the modulo below
  // never divides by zero.
  if (aircraft.empty() || ++step_ % period != 0) return;
  Airplane* a = aircraft[next_++ % aircraft.size()];
  static constexpr int kKinds[] = {SecWeapon::Rockets, SecWeapon::Torpedo, SecWeapon::Bomb};
  // The selection is only borrowed for the release, then put back.
  const int keep = a->control.sec_weapon;
  a->control.sec_weapon = kKinds[kind_++ % 3];
  a->ReleaseWeapon();
  a->control.sec_weapon = keep;
}

}  // namespace strike_test
