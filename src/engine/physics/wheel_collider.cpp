/*
 * Holds a wheel's tuning and reports what the world worked out for it. The setters here filter
 * their input and write plain fields without notifying the world. Compression, spin, contact and
 * owning body live in the WheelRec, reached through rec_of; without one, the getters describe an
 * extended, still wheel that touches nothing and has no body. Enabling and disabling add and
 * remove the record, and a change of parent is passed on to the world.
 */
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "internal/world_state.h"

namespace eng {

namespace {

detail::WheelRec* rec_of(const WheelCollider& w) {
  if (detail::WorldState* s = detail::state_for(w, detail::Access::handle(w))) return s->wheel_of(w);
  return nullptr;
}

// A non-finite value keeps the fallback, which callers set to the current value; others are raised
// to at least lo. set_radius(-2) gives 0.001, while NaN leaves the radius alone.
float positive(float v, float fallback, float lo = 0.0f) { return std::isfinite(v) ? std::fmax(v, lo) : fallback; }

}  // namespace

void WheelCollider::set_radius(float r) { radius_ = positive(r, radius_, 1e-3f); }
void WheelCollider::set_suspension_distance(float d) { suspension_distance_ = positive(d, suspension_distance_); }
void WheelCollider::set_spring(float k) { spring_ = positive(k, spring_); }
void WheelCollider::set_damper(float c) { damper_ = positive(c, damper_); }
void WheelCollider::set_target_position(float t) {
  // std::clamp would let NaN through, hence the test first.
  if (std::isfinite(t)) target_position_ = std::clamp(t, 0.0f, 1.0f);
}
void WheelCollider::set_mass(float kg) { mass_ = positive(kg, mass_, 1e-4f); }
void WheelCollider::set_forward_friction(float s) { forward_friction_ = positive(s, forward_friction_); }
void WheelCollider::set_sideways_friction(float s) { sideways_friction_ = positive(s, sideways_friction_); }
void WheelCollider::set_brake_torque(float t) { brake_torque_ = positive(t, brake_torque_); }

void WheelCollider::get_world_pose(Vec3& position, Quat& rotation) const {
  const detail::WheelRec* w = rec_of(*this);
  float compression = w ? w->compression : 0.0f;
  float spin_angle = w ? w->spin_angle : 0.0f;
  const Transform& t = transform();
  // The wheel hangs below its centre by the travel not yet used: a distance of 0.3 m with 0.1 m of
  // compression puts it 0.2 m down the object's up axis.
  position = t.transform_point(center_) - t.up() * (suspension_distance_ - compression);
  // The rightmost turn applies first: spin about the axle, then steering, then the object's own
  // rotation, so the axle swings with the steering.
  rotation = t.rotation() * Quat::angle_axis(steer_angle_, Vec3::up()) * Quat::angle_axis(spin_angle, Vec3::right());
}

bool WheelCollider::is_grounded() const {
  const detail::WheelRec* w = rec_of(*this);
  return w && w->grounded;
}

bool WheelCollider::get_ground_hit(WheelHit& hit) const {
  const detail::WheelRec* w = rec_of(*this);
  if (!w || !w->grounded) return false;
  hit = w->hit;
  // The collider is taken from hit_collider at the time of the call, replacing whatever the stored
  // hit holds.
  hit.collider = w->hit_collider.get();
  return true;
}

float WheelCollider::compression() const {
  const detail::WheelRec* w = rec_of(*this);
  return w ? w->compression : 0.0f;
}

float WheelCollider::rpm() const {
  const detail::WheelRec* w = rec_of(*this);
  // Converts rad/s to turns per minute: 10 rad/s is about 95.5 rpm.
  return w ? w->spin * 60.0f / (2.0f * kPi) : 0.0f;
}

Rigidbody* WheelCollider::attached_rigidbody() const {
  const detail::WheelRec* w = rec_of(*this);
  // A registered wheel may still have no owner, so both are checked.
  return w && w->owner ? w->owner->component : nullptr;
}

void WheelCollider::on_enable() { detail::state_creating(*this).register_wheel(*this); }

void WheelCollider::on_disable() {
  if (detail::WorldState* s = detail::state_for(*this, handle_)) s->unregister_wheel(*this);
  handle_ = {};
}

void WheelCollider::on_transform_parent_changed() {
  // A new parent can place the wheel under a different body.
  if (detail::WorldState* s = detail::state_for(*this, handle_)) s->wheel_parent_changed(*this);
}

void WheelCollider::declare_fields(Fields<WheelCollider>& f) {
  // The lower bounds below repeat the floors in the setters, such as 1e-3 for the radius and 1e-4
  // for the mass, so change both together.
  f.property("center", &WheelCollider::center, &WheelCollider::set_center).units("m");
  f.property("radius", &WheelCollider::radius, &WheelCollider::set_radius).range(1e-3, 100).units("m");
  f.property("suspension_distance", &WheelCollider::suspension_distance, &WheelCollider::set_suspension_distance)
      .range(0, 100)
      .units("m");
  f.property("spring", &WheelCollider::spring, &WheelCollider::set_spring).range(0, 1e9).units("N/m");
  f.property("damper", &WheelCollider::damper, &WheelCollider::set_damper).range(0, 1e9).units("N s/m");
  f.property("target_position", &WheelCollider::target_position, &WheelCollider::set_target_position)
      .range(0, 1)
      .doc("spring rest point: 0 fully extended, 1 fully compressed");
  f.property("mass", &WheelCollider::mass, &WheelCollider::set_mass).range(1e-4, 1e6).units("kg");
  f.property("forward_friction", &WheelCollider::forward_friction, &WheelCollider::set_forward_friction).range(0, 100);
  f.property("sideways_friction", &WheelCollider::sideways_friction, &WheelCollider::set_sideways_friction).range(0, 100);
  f.property("motor_torque", &WheelCollider::motor_torque, &WheelCollider::set_motor_torque).units("N m");
  f.property("brake_torque", &WheelCollider::brake_torque, &WheelCollider::set_brake_torque).range(0, 1e9).units("N m");
  f.property("steer_angle", &WheelCollider::steer_angle, &WheelCollider::set_steer_angle).units("deg");
}

}  // namespace eng
