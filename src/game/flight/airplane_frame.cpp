// The downward ray to the ground or the sea below the aircraft: its clearance, for the step and
// the computer pilots.
#include <cmath>

#include "engine/core/scene.h"
#include "game/flight/airplane.h"
#include "game/record/physics_layers.h"
#include "game/record/flight_record.h"

namespace {
constexpr float kRayLift = 10;     // the ray starts this far above the aircraft
constexpr float kRayLength = 5000;
}  // namespace

void Airplane::UpdateClearance() {
  eng::Vec3 from = transform().position() + eng::Vec3::up() * kRayLift;
  eng::RaycastHit h;
  if (!scene().system<eng::PhysicsWorld>().raycast(from, eng::Vec3::down(), kRayLength, Layers::Clearance, h)) return;
  hit = h;
  height = std::fmax(transform().position().y - h.point.y, 1.0f);
}
