/*
 * Drives land vehicles by changing their body's velocity and applying a turning torque each fixed
 * step. start() caches the body and the route length, Drive() picks a steering source in the order
 * target, route, free steering, and a wreck gets drag instead. Train and Car supply the parts that
 * differ.
 */
#include "game/combat/targets/ground_vehicle.h"

#include <cmath>

#include "engine/core/scene.h"
#include "game/record/flight_record.h"

using eng::Vec3;

namespace {
constexpr float kStartSpeedPerPush = 40;  // a car starts at 40 x its push per step
}  // namespace

Vec3 GroundVehicle::AICenter(int index) const {
  const RouteMesh* route = AI_mesh.get();
  return route && route->vertex_count() > 0 ? route->point(index) : transform().position();
}

void GroundVehicle::start() {
  body_ = get_component<eng::Rigidbody>();
  // Read once, so points added to the route later are not counted.
  AI_count = AI_mesh ? AI_mesh->vertex_count() : 0;
}

void GroundVehicle::Drive() {
  eng::Rigidbody* rb = body_.get();
  if (!rb) return;
  const eng::Transform& t = transform();
  relativeSpeed = {t.inverse_transform_direction(rb->velocity()).x, 0, -speed};
  // With a sideways speed of 3 and a speed of 0.5, the change is (-3, 0, 0.5) in the vehicle's own
  // axes.
  rb->add_relative_force(-relativeSpeed, eng::ForceMode::VelocityChange);
  Vec3 torque;
  if (const eng::Transform* goal = target.get()) {
    wpv = (goal->position() - t.position()).normalized();
    // The cross product's length is the sine of the angle off course: 0.5 at 30 degrees, and zero
    // both dead ahead and directly behind.
    torque = Vec3::cross(t.forward(), wpv);
  } else if (AI_mesh && AI_count > 0) {
    wpv = AICenter(CircleIndex(AI_index, AI_count)) - t.position();
    // The distance must be tested before wpv is normalized. The new index takes effect in the next
    // step.
    if (wpv.magnitude() < kSwitchDistance) AI_index = CircleIndex(AI_index + 1, AI_count);
    wpv = wpv.normalized();
    torque = Vec3::cross(t.forward(), wpv) * steer;
  } else {
    torque = FreeSteering();
  }
  rb->add_torque(torque * rb->mass(), eng::ForceMode::Force);
}

void GroundVehicle::fixed_update() {
  if (!isDead) {
    Drive();
    return;
  }
  if (eng::Rigidbody* rb = body_.get()) {
    rb->set_drag(WreckDrag());
    rb->set_angular_drag(WreckAngularDrag());
  }
}

Vec3 Train::AIDirection(int index) const {
  return (AICenter(index) - AICenter(CircleIndex(index - 1, AI_count))).normalized();
}

void Car::start() {
  // The base start must come first, since it fills the body that Body() returns.
  GroundVehicle::start();
  if (eng::Rigidbody* rb = Body()) rb->set_velocity(transform().forward() * (kStartSpeedPerPush * speed));
}

Vec3 Car::AIDirection(int index) const { return (AICenter(index) - transform().position()).normalized(); }

Vec3 Car::FreeSteering() const {
  const FlightRecord* gc = GCtrl.get();
  const float frame = gc ? static_cast<float>(gc->frame_i) : 0.0f;
  return transform().up() * (steer + sine * std::sin(kWeaveRate * frame));
}

void Car::on_collision_enter(const eng::Collision& c) {
  if (isDead) return;
  const float s = c.relative_velocity.magnitude();
  // Just the first contact's normal counts. A relative velocity of (0, -16, 0) against a normal of
  // (0, 1, 0) gives 16, which wrecks the car although its speed is far below 60.
  const float n = c.contacts.empty() ? 0.0f : -Vec3::dot(c.relative_velocity, c.contacts[0].normal);
  if (s > kWreckSpeed || n > kWreckImpact) Explode();
}
