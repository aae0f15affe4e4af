/*
 * Builds scenes of computer-flown aircraft on top of the flight tests' world. Fighters pass
 * through one helper that spawns the template, sets its tag, controller and state and then applies
 * its figures; the callers add what differs between flying and parked. A duel draws its start from
 * a generator of its own, seeded by the caller, and a dogfight is a series of duels with
 * successive seeds. The world has to come first, since its constructor installs the pilot routines
 * and holds the controller that aircraft and buildings point to.
 */
#include "support/ai_scenes.h"

#include "engine/math/random.h"
#include "engine/physics/colliders.h"
#include "game/flight/ai/pilots.h"
#include "game/record/physics_layers.h"
#include "support/physics_scenes.h"

using eng::Quat;
using eng::Vec3;

namespace ai_test {

AiWorld::AiWorld(bool with_controller) : World(with_controller) {
  pilot::InstallPilotRoutines();
  // Beneath the runway and the near sea (their tops are at y = 0 too), reaching 30 km out.
  eng::BoxCollider& sea = eng::test::static_box(scene, {0, -0.5f, 0}, {60000, 1, 60000}, Layers::Water, "OpenSea");
  sea.game_object().tag = "water";
}

eng::Transform& route_point(World& w, Vec3 position, float speed, float gear) {
  eng::GameObject& go = w.scene.create_object("WP");
  go.tag = "WP";
  go.transform().set_position(position);
  go.transform().set_local_scale({1, gear, speed});
  return go.transform();
}

namespace {
Airplane& computer_fighter(World& w, Vec3 position, float heading, int state, const char* tag,
                           const char* plane = kFighter) {
  Airplane& a = w.computer(plane, position, Quat::euler(0, heading, 0));
  a.game_object().tag = tag;
  a.GCtrl = w.gc;
  a.ai_state = state;
  a.InitSpec();
  return a;
}
}  // namespace

Airplane& flying(World& w, Vec3 position, float heading, int state, float speed, const char* tag, const char* plane) {
  Airplane& a = computer_fighter(w, position, heading, state, tag, plane);
  a.ai_initSpeed = speed;
  a.control.throttle = 0.8f;
  return a;
}

Airplane& parked(World& w, Vec3 position, float heading, int state, const char* tag) {
  Airplane& a = computer_fighter(w, position, heading, state, tag);
  a.grounded = true;
  return a;
}

Target& building(World& w, Vec3 position, int hp) {
  eng::GameObject& go = w.scene.create_object("Building");
  go.tag = "DotR";
  go.transform().set_position(position);
  auto* box = go.add_component<eng::BoxCollider>();
  box->set_size({10, 10, 10});
  // Raised by half its height, so the block stands on `position` instead of being sunk into it: at
  // y = 0 it spans 0 to 10.
  box->set_center({0, 5, 0});
  Target* t = go.add_component<Target>();
  t->type = 5;
  t->fullblood = t->blood = hp;
  t->GCtrl = w.gc;
  return *t;
}

Duel duel(World& w, uint64_t seed, Vec3 centre, const char* plane) {
  // All the draws below come from this one generator, so adding or moving one changes the start
  // that a given seed produces.
  eng::Random r(seed);
  float separation = r.range(800.0f, 2500.0f);
  float bearing = r.range(0.0f, 360.0f);
  // The fighters stand half the separation to either side of the centre: a draw of 1000 m puts
  // each 500 m out. Their heights are drawn separately, so the straight-line distance can be
  // greater.
  Vec3 offset = Quat::euler(0, bearing, 0) * Vec3{0, 0, separation * 0.5f};
  Vec3 a = centre + offset + Vec3{0, r.range(800.0f, 2500.0f), 0};
  Vec3 b = centre - offset + Vec3{0, r.range(800.0f, 2500.0f), 0};
  Duel d;
  d.red = &flying(w, a, r.range(0.0f, 360.0f), 3, r.range(90.0f, 130.0f), "AirR", plane);
  d.blue = &flying(w, b, r.range(0.0f, 360.0f), 3, r.range(90.0f, 130.0f), "AirG", plane);
  d.red->enemy = &d.blue->transform();
  d.blue->enemy = &d.red->transform();
  Vec3 home = centre + Vec3{0, 1000, 0};
  d.red->waypoint = {&route_point(w, home)};
  d.blue->waypoint = {&route_point(w, home)};
  d.red->EPitch = 0.7f;
  d.blue->EPitch = 0.75f;  // its own weaving phase
  return d;
}

std::vector<Airplane*> dogfight(World& w, int pairs, uint64_t seed) {
  std::vector<Airplane*> planes;
  for (int i = 0; i < pairs; ++i) {
    // Pair 7 falls in column 2 of row 1, so its centre is x = 3000, z = 1500.
    Vec3 centre{1500.0f * static_cast<float>(i % 5), 0, 1500.0f * static_cast<float>(i / 5)};
    Duel d = duel(w, seed + static_cast<uint64_t>(i), centre);
    planes.push_back(d.red);
    planes.push_back(d.blue);
  }
  return planes;
}

}  // namespace ai_test
