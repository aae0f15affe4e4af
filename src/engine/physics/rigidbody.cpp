/*
 * Implements the settings, velocities and pushes of a rigid body on top of the world's record for
 * it. Settings live in the component, and those that affect mass properties or the kind of body
 * also notify the world through changed(). Velocities live in the record while the body is
 * registered and in the component otherwise, so getters and setters look the record up first.
 * Pushes do not touch the velocity: they add to sums in the record that wait for the next fixed
 * step.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "internal/world_state.h"

namespace eng {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Null whenever the body is not registered, so callers must check the result and either fall back
// on the component's fields or do nothing.
detail::BodyRec* rec_of(const Rigidbody& rb) {
  if (detail::WorldState* s = detail::state_for(rb, detail::Access::handle(rb))) return s->body_of(rb);
  return nullptr;
}

// A body that takes pushes: registered and dynamic.
detail::BodyRec* pushable(const Rigidbody& rb) {
  detail::BodyRec* b = rec_of(rb);
  return b && !b->kinematic ? b : nullptr;
}

}  // namespace

// Does nothing while unregistered; the new value then just stays in its field.
void Rigidbody::changed() {
  if (detail::WorldState* s = detail::state_for(*this, handle_)) s->body_changed(*this);
}

void Rigidbody::set_mass(float kg) {
  // Written as a negation so that NaN is refused along with zero and negative masses.
  if (!(kg > 0.0f) || !std::isfinite(kg)) {
    log_warn("Rigidbody on '{}': mass {} must be above 0; kept {}", game_object().name, kg, mass_);
    return;
  }
  // Same limits as the declared field range, so 1e12 is stored as 1e9. The lower limit keeps mass_
  // above zero, which the divisions in add_force depend on.
  mass_ = std::fmin(std::fmax(kg, 1e-7f), 1e9f);
  changed();
}

void Rigidbody::set_drag(float d) {
  // Negative values become 0 and non-finite ones are ignored. Drag is no mass property, so the
  // body needs no rebuild. A drag of 5 gives a factor of 1 - 5 * 0.02 = 0.9 per step.
  if (std::isfinite(d)) drag_ = std::fmax(d, 0.0f);
}

void Rigidbody::set_angular_drag(float d) {
  if (std::isfinite(d)) angular_drag_ = std::fmax(d, 0.0f);
}

void Rigidbody::set_is_kinematic(bool k) {
  // Returning early spares the world a rebuild when nothing changes.
  if (k == is_kinematic_) return;
  is_kinematic_ = k;
  changed();
}

Vec3 Rigidbody::center_of_mass() const {
  // Prefers the centre the world worked out; com_ only holds the value last set by hand.
  if (detail::BodyRec* b = rec_of(*this); b && b->mass_frame_valid) return b->mass_frame.position;
  return com_;
}

void Rigidbody::set_center_of_mass(Vec3 local) {
  if (!finite(local)) return;
  com_ = local;
  auto_com_ = false;
  changed();
}

void Rigidbody::set_automatic_center_of_mass(bool automatic) {
  if (automatic == auto_com_) return;
  // Turning this off does not copy the computed centre into com_, which keeps the value last set
  // by hand.
  auto_com_ = automatic;
  changed();
}

Vec3 Rigidbody::inertia_tensor() const {
  if (detail::BodyRec* b = rec_of(*this); b && b->mass_frame_valid) return b->inertia;
  return inertia_;
}

Quat Rigidbody::inertia_tensor_rotation() const {
  if (detail::BodyRec* b = rec_of(*this); b && b->mass_frame_valid) return b->mass_frame.rotation;
  return Quat::identity();
}

void Rigidbody::set_inertia_tensor(Vec3 d) {
  // Zero is refused as well as negative and NaN moments, since a zero moment would give no finite
  // angular acceleration.
  if (!finite(d) || !(d.x > 0.0f) || !(d.y > 0.0f) || !(d.z > 0.0f)) {
    log_warn("Rigidbody on '{}': an inertia tensor needs three positive moments", game_object().name);
    return;
  }
  inertia_ = d;
  auto_inertia_ = false;
  changed();
}

void Rigidbody::set_automatic_inertia_tensor(bool automatic) {
  if (automatic == auto_inertia_) return;
  auto_inertia_ = automatic;
  changed();
}

void Rigidbody::set_max_angular_velocity(float w) {
  if (std::isfinite(w)) max_angular_velocity_ = std::fmax(w, 0.0f);
}

Vec3 Rigidbody::velocity() const {
  if (detail::BodyRec* b = rec_of(*this)) return b->velocity;
  return velocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
  if (!finite(v)) return;
  if (detail::BodyRec* b = rec_of(*this)) {
    // A registered kinematic body ignores the call silently, while an unregistered body stores the
    // value even if it is marked kinematic.
    if (!b->kinematic) b->velocity = v;
  } else {
    velocity_ = v;
  }
}

Vec3 Rigidbody::angular_velocity() const {
  if (detail::BodyRec* b = rec_of(*this)) return b->angular_velocity;
  return angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
  if (!finite(w)) return;
  if (detail::BodyRec* b = rec_of(*this)) {
    if (!b->kinematic) b->angular_velocity = w;
  } else {
    angular_velocity_ = w;
  }
}

Vec3 Rigidbody::get_point_velocity(Vec3 p) const {
  if (detail::BodyRec* b = rec_of(*this)) return b->point_velocity(p);
  // Without a record the object's origin stands in for the centre of mass. A spin of 2 rad/s adds
  // 6 m/s at a point 3 m from the axis.
  return velocity_ + Vec3::cross(angular_velocity_, p - transform().position());
}

void Rigidbody::add_force(Vec3 f, ForceMode mode) {
  detail::BodyRec* b = pushable(*this);
  if (!b || !finite(f)) return;
  // Force and Acceleration count as acting for one whole fixed step per call, so a lasting push
  // has to be repeated every step, and two calls before a step add up.
  const float h = kFixedDeltaTime;
  switch (mode) {
    // For 1000 N on 500 kg, dv grows by 1000 * 0.02 / 500 = 0.04 m/s.
    case ForceMode::Force: b->dv += f * (h / mass_); break;
    case ForceMode::Acceleration: b->dv += f * h; break;
    case ForceMode::Impulse: b->dv += f / mass_; break;
    case ForceMode::VelocityChange: b->dv += f; break;
  }
}

void Rigidbody::add_relative_force(Vec3 f, ForceMode mode) { add_force(rotation() * f, mode); }

void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
  detail::BodyRec* b = pushable(*this);
  if (!b || !finite(t)) return;
  const float h = kFixedDeltaTime;
  switch (mode) {
    // Force and Impulse are summed as angular impulse in N m s, because the inertia is not applied
    // here. The two mass-independent modes go straight into dw as rad/s.
    case ForceMode::Force: b->angular_impulse += t * h; break;
    case ForceMode::Impulse: b->angular_impulse += t; break;
    case ForceMode::Acceleration: b->dw += t * h; break;
    case ForceMode::VelocityChange: b->dw += t; break;
  }
}

void Rigidbody::add_relative_torque(Vec3 t, ForceMode mode) { add_torque(rotation() * t, mode); }

void Rigidbody::add_force_at_position(Vec3 f, Vec3 p, ForceMode mode) {
  detail::BodyRec* b = pushable(*this);
  if (!b || !finite(f) || !finite(p)) return;
  // Adds the linear part in full; the rest of the method only works out the turning part, so the
  // push must not be added again below.
  add_force(f, mode);
  const float h = kFixedDeltaTime;
  Vec3 impulse;  // what the push amounts to at the point, N s
  switch (mode) {
    case ForceMode::Force: impulse = f * h; break;
    case ForceMode::Impulse: impulse = f; break;
    case ForceMode::Acceleration: impulse = f * (mass_ * h); break;
    case ForceMode::VelocityChange: impulse = f * mass_; break;
  }
  // The lever arm runs from the centre of mass as it is at the call, so a push through that centre
  // adds no spin. A 100 N force acting 2 m off at a right angle gives 100 * 0.02 * 2 = 4 N m s.
  b->angular_impulse += Vec3::cross(p - b->com_world(), impulse);
}

void Rigidbody::move_position(Vec3 p) {
  detail::BodyRec* b = rec_of(*this);
  if (!b || !finite(p)) return;
  // Only the latest target is kept: a second call before the step replaces the first. Position and
  // rotation have separate flags, so either can be moved alone.
  b->has_target_position = true;
  b->target_position = p;
}

void Rigidbody::move_rotation(Quat r) {
  detail::BodyRec* b = rec_of(*this);
  if (!b || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) || !std::isfinite(r.w)) return;
  b->has_target_rotation = true;
  b->target_rotation = r.normalized();
}

Vec3 Rigidbody::position() const {
  detail::BodyRec* b = rec_of(*this);
  // A differing version means the transform was changed after the record last matched it, so the
  // transform is the newer pose and wins over b->pose.
  if (!b || transform().version() != b->transform_version) return transform().position();
  return b->pose.position;
}

Quat Rigidbody::rotation() const {
  detail::BodyRec* b = rec_of(*this);
  if (!b || transform().version() != b->transform_version) return transform().rotation();
  return b->pose.rotation;
}

Vec3 Rigidbody::world_center_of_mass() const {
  detail::BodyRec* b = rec_of(*this);
  // The record's centre is usable only if its mass frame is valid and its pose is current;
  // otherwise the centre is rebuilt from the transform and the local centre.
  if (b && b->mass_frame_valid && transform().version() == b->transform_version) return b->com_world();
  return transform().position() + transform().rotation() * center_of_mass();
}

bool Rigidbody::is_simulated() const { return rec_of(*this) != nullptr; }

void Rigidbody::on_enable() { detail::state_creating(*this).register_body(*this); }

void Rigidbody::on_disable() {
  if (detail::WorldState* s = detail::state_for(*this, handle_)) s->unregister_body(*this);
  // Cleared even when no world was found, so that later calls use the component's own fields.
  handle_ = {};
}

void Rigidbody::declare_fields(Fields<Rigidbody>& f) {
  f.property("mass", &Rigidbody::mass, &Rigidbody::set_mass).range(1e-7, 1e9).units("kg");
  f.property("drag", &Rigidbody::drag, &Rigidbody::set_drag)
      .range(0, 1e6)
      .units("1/s")
      .doc("each step v <- v * max(0, 1 - drag * 0.02 s)");
  f.property("angular_drag", &Rigidbody::angular_drag, &Rigidbody::set_angular_drag).range(0, 1e6).units("1/s");
  f.property("use_gravity", &Rigidbody::use_gravity, &Rigidbody::set_use_gravity);
  f.property("is_kinematic", &Rigidbody::is_kinematic, &Rigidbody::set_is_kinematic);
  // Copying a template copies these two in this order, so an automatic centre stays automatic.
  f.property("center_of_mass", &Rigidbody::center_of_mass, &Rigidbody::set_center_of_mass)
      .units("m")
      .doc("local; setting it turns automatic_center_of_mass off");
  f.property("automatic_center_of_mass", &Rigidbody::automatic_center_of_mass, &Rigidbody::set_automatic_center_of_mass);
  // The order matters here too: applying the tensor clears auto_inertia_, and the flag that
  // follows restores it.
  f.property("inertia_tensor", &Rigidbody::inertia_tensor, &Rigidbody::set_inertia_tensor)
      .above(0)
      .units("kg m^2")
      .doc("principal moments; setting them turns automatic_inertia_tensor off");
  f.property("automatic_inertia_tensor", &Rigidbody::automatic_inertia_tensor, &Rigidbody::set_automatic_inertia_tensor);
  f.property("max_angular_velocity", &Rigidbody::max_angular_velocity, &Rigidbody::set_max_angular_velocity)
      .range(0, 1e4)
      .units("rad/s");
}

}  // namespace eng
