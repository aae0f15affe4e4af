// What an aircraft does once per rendered frame (control surfaces, the shadow) and the downward
// ray both the frame and the step use.
#include <cmath>

#include "engine/core/scene.h"
#include "game/flight/airplane.h"
#include "game/record/physics_layers.h"
#include "game/record/flight_record.h"

namespace {
constexpr float kRayLift = 10;     // the ray starts this far above the aircraft
constexpr float kRayLength = 5000;

void set_local_angle(eng::Transform* part, int axis, float degrees) {
  if (!part) return;
  eng::Vec3 e = part->local_euler_angles();
  e[axis] = degrees;
  part->set_local_euler_angles(e);
}
}  // namespace

void Airplane::UpdateClearance() {
  eng::Vec3 from = transform().position() + eng::Vec3::up() * kRayLift;
  eng::RaycastHit h;
  if (!scene().system<eng::PhysicsWorld>().raycast(from, eng::Vec3::down(), kRayLength, Layers::Clearance, h)) return;
  hit = h;
  height = std::fmax(transform().position().y - h.point.y, 1.0f);
}

void Airplane::UpdateShadow() {
  eng::Transform* s = shadow.get();
  if (!s) return;
  eng::Vec3 p = transform().position();
  eng::RaycastHit h;
  if (!scene().system<eng::PhysicsWorld>().raycast(p + eng::Vec3::up() * kRayLift, eng::Vec3::down(), kRayLength,
                                                  Layers::Clearance, h))
    return;
  s->set_position_and_rotation({p.x, h.point.y, p.z}, eng::Quat::look_rotation(h.normal, transform().forward()));
  if (height > 200) s->game_object().set_active(false);
  else if (height > 1) s->game_object().set_active(true);
}

void Airplane::update() {
  UpdateShadow();
  if (isMenu) return;
  float dt = scene().time().delta_time();
  localE += (control.joystick * 60.0f - localE) * (20 * dt);
  set_local_angle(AroneL.get(), 1, localE.x);
  set_local_angle(AroneR.get(), 1, -localE.x);
  set_local_angle(Rudder.get(), 2, -localE.z);
  set_local_angle(RudderR.get(), 2, -localE.z);
  set_local_angle(Vator.get(), 1, localE.y);
  set_local_angle(VatorR.get(), 1, localE.y);
}
