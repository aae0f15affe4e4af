/*
 * Runs the base view's hit and explosion checks, then places the shadow from the vehicle's current
 * position and heading. The vehicle's type decides how the shadow's height is found.
 */
#include "game/scenery/vehicle_view.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/record/physics_layers.h"

void VehicleView::awake() {
  TargetView::awake();
  vehicle_ = get_component<GroundVehicle>();
}

void VehicleView::PlaceShadow() {
  eng::Transform* s = shadow.get();
  const GroundVehicle* v = vehicle_.get();
  if (!s || !v) return;
  const eng::Transform& t = v->transform();
  eng::Vec3 at = t.position();
  // The cast picks out cars, whose ground height varies; other vehicles get a fixed world height.
  // A car at y 12 over a surface at 3 puts its shadow at 3, and with no hit at 12 - 20 = -8.
  if (dynamic_cast<const Car*>(v)) {
    eng::RaycastHit hit;
    at.y = scene().system<eng::PhysicsWorld>().raycast(at, eng::Vec3::down(), kCarShadowRay, Layers::Clearance, hit)
               ? hit.point.y
               : at.y - kCarShadowRay;
  } else {
    at.y = kTrainShadowHeight;
  }
  // A flat piece in its own x-y plane: its forward looks up, its up along the vehicle's nose.
  s->set_position_and_rotation(at, eng::Quat::look_rotation(eng::Vec3::up(), t.forward()));
}

void VehicleView::update() {
  TargetView::update();
  PlaceShadow();
}
