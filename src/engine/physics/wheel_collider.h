#pragma once
// A wheel on a child object of a body: a raycast suspension that the world integrates itself
// every step (Bullet's own vehicle jitters at rest and judders under braking).
//
// Geometry: the wheel object's origin plus `center` is the wheel's centre at full compression;
// the suspension extends along the object's -y axis by up to suspension_distance. Each step a
// ray is cast from that point down by suspension_distance + radius against the layers that the
// wheel's own layer touches in the collision matrix (so moving the wheel object to a layer that
// touches nothing lifts it off the ground), ignoring its own body and triggers.
//
// Model, per step and wheel in contact:
//  - suspension: force = spring * (compression - target_position * suspension_distance)
//    + damper * compression speed, never pulling; the damper part is limited so that it can
//    at most stop the compression motion within the step (stable with stiff dampers);
//  - the wheel rolls with the ground: a motor torque drives the contact forward, a brake torque
//    resists rolling, and sideways friction cancels sliding across the wheel; each is an
//    impulse at the contact limited by friction * suspension force * h (friction = the wheel's
//    forward_friction or sideways_friction, a plain coefficient) and, for the brake, by
//    brake_torque / radius * h; the brake and sideways friction only ever cancel motion, so a
//    braked body comes to rest and stays there without creeping or shaking;
//  - the reaction goes to the ground's body when it is dynamic; a kinematic ground (a moving
//    deck) lends its velocity to the contact;
//  - the wheel spins at the rolling speed (locked when the brake overpowers the grip, spun up by
//    the motor when it overpowers it) and freely in the air (motor torque over wheel inertia
//    0.5 * mass * radius^2).
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_handle.h"

namespace eng {

class Collider;
class Rigidbody;

struct WheelHit {
  Vec3 point;
  Vec3 normal;
  Vec3 forward_dir;   // rolling direction on the ground
  Vec3 sideways_dir;
  Collider* collider = nullptr;
  float force = 0.0f;          // suspension force, N
  float forward_slip = 0.0f;   // m/s the tyre slides along its rolling direction (0 while rolling)
  float sideways_slip = 0.0f;  // m/s it slides across, after friction
};

class WheelCollider : public Component {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c) { center_ = c; }
  float radius() const { return radius_; }
  void set_radius(float r);
  float suspension_distance() const { return suspension_distance_; }
  void set_suspension_distance(float d);
  float spring() const { return spring_; }
  void set_spring(float k);  // N/m
  float damper() const { return damper_; }
  void set_damper(float c);  // N s/m
  // Where the spring is relaxed: 0 fully extended .. 1 fully compressed.
  float target_position() const { return target_position_; }
  void set_target_position(float t);
  float mass() const { return mass_; }
  void set_mass(float kg);
  float forward_friction() const { return forward_friction_; }
  void set_forward_friction(float stiffness);
  float sideways_friction() const { return sideways_friction_; }
  void set_sideways_friction(float stiffness);

  float motor_torque() const { return motor_torque_; }
  void set_motor_torque(float n_m) { motor_torque_ = n_m; }
  float brake_torque() const { return brake_torque_; }
  void set_brake_torque(float n_m);  // >= 0
  float steer_angle() const { return steer_angle_; }  // degrees about the wheel's up axis
  void set_steer_angle(float deg) { steer_angle_ = deg; }

  // The wheel centre after the suspension, and its steer and spin rotation (world space).
  void get_world_pose(Vec3& position, Quat& rotation) const;
  bool is_grounded() const;
  // False (and hit left alone) when the wheel touches nothing.
  bool get_ground_hit(WheelHit& hit) const;
  float compression() const;  // metres, 0 fully extended
  float rpm() const;
  Rigidbody* attached_rigidbody() const;

  static void declare_fields(Fields<WheelCollider>& f);

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_transform_parent_changed() override;

 private:
  friend struct detail::Access;
  Vec3 center_;
  float radius_ = 0.5f;
  float suspension_distance_ = 0.3f;
  float spring_ = 35000.0f;
  float damper_ = 4500.0f;
  float target_position_ = 0.5f;
  float mass_ = 20.0f;
  float forward_friction_ = 1.0f;
  float sideways_friction_ = 1.0f;
  float motor_torque_ = 0.0f;
  float brake_torque_ = 0.0f;
  float steer_angle_ = 0.0f;
  PhysicsHandle handle_;
};

}  // namespace eng
