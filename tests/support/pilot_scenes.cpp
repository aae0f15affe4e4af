/*
 * Puts a scripted pilot at the controls of a mission built in code. The constructor fills the
 * plane list and swaps the reader behind playerInputReader() for one that returns input_. Place
 * and Aircraft furnish the flight before Launch; after that each Fly stores an input and runs one
 * step with it. The destructor puts the earlier reader back, so nested ranges must end in reverse
 * order of creation. DrawDuelStart stands apart and needs only a seed.
 */
#include "support/pilot_scenes.h"

#include <fmt/format.h>

#include "engine/math/random.h"
#include "engine/physics/colliders.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/record/physics_layers.h"
#include "support/physics_scenes.h"

using eng::Quat;
using eng::Vec3;

namespace pilot_test {

namespace {
constexpr int kPlanes = 14;
constexpr float kHomeHeight = 1000;  // the computer pilots' home lies this high over the range
}  // namespace

std::string PlaneTemplate(int plane) { return fmt::format("planes/plane{:02d}", plane); }

std::array<float, 4> TableFigures(int plane) {
  GameData::EnsureLoaded();
  std::array<float, 4> f{};
  for (int i = 0; i < 4; ++i) f[static_cast<size_t>(i)] = GameData::Figure(plane, i, 0);
  return f;
}

PilotRange::PilotRange(int plane, std::array<float, 4> figures) {
  pilot::InstallPilotRoutines();
  w.gc->airplanes.clear();
  // Slot k holds template k, so the plane number doubles as the playerID set below.
  for (int k = 0; k < kPlanes; ++k)
    w.gc->airplanes.emplace_back(const_cast<Airplane*>(flight_test::load(PlaneTemplate(k)).get_component<Airplane>()));
  w.gc->launch.playerID = plane;
  w.gc->launch.playerSpec = figures;
  // Sea under the whole range, 30 km out each way.
  eng::BoxCollider& sea = eng::test::static_box(w.scene, {0, -1.5f, 0}, {60000, 1, 60000}, Layers::Water, "OpenSea");
  // The box is 1 m thick around y = -1.5, so its top face lies at y = -1.
  sea.game_object().tag = "water";
  // The old reader is kept before the new one replaces it. The new one captures this, so the range
  // must stay at its address.
  kept_ = std::move(playerInputReader());
  playerInputReader() = [this] { return input_; };
}

PilotRange::~PilotRange() { playerInputReader() = std::move(kept_); }

// Objectives placed here share w.start, so a second call also moves the first one's spawn point.
Objective& PilotRange::Place(Vec3 at, float heading, float speed, int countdown) {
  Objective& o = w.add(ObjectiveType::Placement, countdown);
  w.start->set_position_and_rotation(at, Quat::euler(0, heading, 0));
  o.initTrans = w.start;
  o.initVel = {0, 0, speed};
  o.throttle = 0.8f;
  o.gearState = 1;
  return o;
}

Airplane& PilotRange::Aircraft(int plane, Vec3 at, float heading, float speed, int state, const char* tag, bool shown,
                               const float* figures) {
  Airplane& a = flight_test::spawn_in(w.scene, PlaneTemplate(plane), at, Quat::euler(0, heading, 0));
  a.isAI = true;
  a.type = TargetType::Aircraft;
  a.GCtrl = w.gc;
  a.game_object().tag = tag;
  a.ai_state = state;
  a.ai_initSpeed = speed;
  a.control.throttle = 0.8f;
  a.waypoint = {&w.marker({at.x, kHomeHeight, at.z}, "Home")};
  if (figures) a.spec = {figures[0], figures[1], figures[2], figures[3]};
  // Runs after the optional figures have replaced the template's.
  a.InitSpec();
  a.game_object().set_active(shown);
  return a;
}

void PilotRange::Launch() { w.launch(); }

void PilotRange::Fly(const PlayerInput& input) {
  input_ = input;
  w.step();
}

int PilotRange::FlyToTheEnd(int limit) {
  int steps = 0;
  for (; steps < limit && w.gc->gameState == GameState::Flying; ++steps) Step();
  return steps;
}

// The order of the draws is part of the result: moving one changes the duel a seed gives.
// Separation is horizontal only; 1000 m at bearing 0 puts the two at z = 500 and z = -500, each
// with its own height.
DuelStart DrawDuelStart(uint64_t seed) {
  eng::Random r(seed);
  DuelStart d;
  const float separation = r.range(800.0f, 2500.0f);
  const float bearing = r.range(0.0f, 360.0f);
  const Vec3 offset = Quat::euler(0, bearing, 0) * Vec3{0, 0, separation * 0.5f};
  const float firstHeight = r.range(800.0f, 2500.0f);
  const float secondHeight = r.range(800.0f, 2500.0f);
  d.first = offset + Vec3{0, firstHeight, 0};
  d.second = offset * -1.0f + Vec3{0, secondHeight, 0};
  d.firstHeading = r.range(0.0f, 360.0f);
  d.firstSpeed = r.range(90.0f, 130.0f);
  d.secondHeading = r.range(0.0f, 360.0f);
  d.secondSpeed = r.range(90.0f, 130.0f);
  return d;
}

}  // namespace pilot_test
