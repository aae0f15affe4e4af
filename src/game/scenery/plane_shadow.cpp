/*
 * Casts a ray down past the parent each frame and lays the shadow where it hits.
 */
#include "game/scenery/plane_shadow.h"

#include "engine/core/scene.h"
#include "game/record/physics_layers.h"

void PlaneShadow::start() {
  // Read before Place, which moves the object and so changes its local position.
  org_pos = transform().local_position();
  Place();
}

void PlaneShadow::update() { Place(); }

bool PlaneShadow::Place() {
  const eng::Transform* parent = transform().parent();
  if (!parent) return false;
  const eng::Vec3 p = parent->position();
  // Starting 10 m up still finds the surface when the aircraft is level with it; the reach below
  // the aircraft is 4990 m.
  if (!scene().system<eng::PhysicsWorld>().raycast(p + eng::Vec3::up() * kRayLift, eng::Vec3::down(), kRayLength,
                                                  Layers::Clearance, hit))
    return false;
  eng::Vec3 at = p + parent->rotation() * org_pos;
  at.y = hit.point.y;
  height = p.y - hit.point.y;
  to = eng::Quat::look_rotation(hit.normal, parent->forward());
  transform().set_position_and_rotation(at, to);
  return true;
}
