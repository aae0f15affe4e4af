#pragma once
// A rigid body: the colliders of its object and of its children (down to the next Rigidbody)
// form one compound shape that Bullet moves. A body whose tree holds no collider at all (a
// bullet, a flare) never enters Bullet: the world moves it itself (velocity, gravity, drag),
// which keeps thousands of them cheap. Bullets find what they strike with raycasts.
//
// Units: kg, m, m/s, N. Angular velocities and torques use radians (rad/s, N m): they feed
// the usual rigid-body formulas, unlike the degrees of every other interface.
//
// Mass properties: every solid (non-trigger) collider gets a share of the mass in proportion to
// its volume (a uniform density; mesh hulls count by their bounding box). The centre of mass is
// the mass-weighted mean of the colliders' centres unless center_of_mass is set. The inertia
// tensor sums each collider's own tensor (box, sphere and capsule formulas; the bounding box for
// meshes) moved to the centre of mass with the parallel-axis rule, and is diagonalised: its
// principal axes are inertia_tensor_rotation. set_inertia_tensor overrides it (diagonal, in the
// body's own axes). A body with no solid collider takes the tensor of a 1 m cube of its mass.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_handle.h"

namespace eng {

enum class ForceMode {
  Force,           // N, over one step: dv = F / m * h
  Acceleration,    // m/s^2, over one step, whatever the mass: dv = a * h
  Impulse,         // N s, at once: dv = J / m
  VelocityChange,  // m/s, at once, whatever the mass: dv = v
};

// The per-step damping behind drag and angular drag, kept in this one function:
//   v <- v * max(0, 1 - D * h)      h = 0.02 s, the fixed step
// It is applied once per step, after the step's forces, impulses, velocity changes, wheel
// forces and gravity have been added and before contacts are solved. D = 0 leaves the velocity
// alone; D * h >= 1 stops the body within the step. Bullet's own damping is off.
inline float drag_factor(float drag, float step = kFixedDeltaTime) {
  float f = 1.0f - drag * step;
  return f > 0.0f ? f : 0.0f;
}

class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void set_mass(float kg);  // > 0
  float drag() const { return drag_; }
  void set_drag(float d);  // >= 0, 1/s
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float d);  // >= 0, 1/s
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool g) { use_gravity_ = g; }
  // Kinematic bodies are moved only by move_position/move_rotation or their transform; they push
  // dynamic bodies and carry them by friction, and are pushed by nothing.
  bool is_kinematic() const { return is_kinematic_; }
  void set_is_kinematic(bool k);

  // Local to the body's object. Setting it (at run time too: the landing gear switches it)
  // leaves the object and its colliders where they are and keeps every point's velocity.
  Vec3 center_of_mass() const;
  void set_center_of_mass(Vec3 local);
  bool automatic_center_of_mass() const { return auto_com_; }
  void set_automatic_center_of_mass(bool automatic);
  void reset_center_of_mass() { set_automatic_center_of_mass(true); }

  // Diagonal, kg m^2, about the centre of mass in the axes of inertia_tensor_rotation.
  Vec3 inertia_tensor() const;
  void set_inertia_tensor(Vec3 diagonal);
  Quat inertia_tensor_rotation() const;  // local to the body's object
  bool automatic_inertia_tensor() const { return auto_inertia_; }
  void set_automatic_inertia_tensor(bool automatic);
  void reset_inertia_tensor() { set_automatic_inertia_tensor(true); }

  // Angular speed limit, rad/s (default 7), applied every step. It keeps wrecks, bodies knocked
  // by large contact impulses and tumbling debris from spinning absurdly fast, which would also
  // make their contacts unreliable.
  float max_angular_velocity() const { return max_angular_velocity_; }
  void set_max_angular_velocity(float rad_per_s);

  // Of the centre of mass, world axes. Setting works on dynamic bodies; a kinematic body's
  // velocity is what its moves give.
  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  Vec3 angular_velocity() const;  // rad/s, world axes
  void set_angular_velocity(Vec3 w);
  // Velocity of a world point moving with the body.
  Vec3 get_point_velocity(Vec3 world_point) const;

  // Applied at the next fixed step (see ForceMode). World axes, or the body's own for the
  // relative forms. Ignored on kinematic and unregistered bodies.
  void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_relative_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void add_relative_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A force at a world point: it also turns the body. With VelocityChange and Acceleration the
  // push is scaled by the mass, so the point gets the same velocity change on any body of the
  // same shape.
  void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);

  // Kinematic bodies reach the target by the end of the next step (contacts see the motion as
  // a velocity); dynamic bodies are placed there at the start of the next step.
  void move_position(Vec3 position);
  void move_rotation(Quat rotation);
  // The body's pose as the simulation has it (the object's pose once a step wrote it back).
  Vec3 position() const;
  Quat rotation() const;
  Vec3 world_center_of_mass() const;

  // True while the world simulates the body (registered, enabled, its object active).
  bool is_simulated() const;

  static void declare_fields(Fields<Rigidbody>& f);

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend struct detail::Access;
  void changed();  // mass properties or kind changed: the world rebuilds the body

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  bool auto_com_ = true;
  Vec3 com_;
  bool auto_inertia_ = true;
  Vec3 inertia_{1.0f, 1.0f, 1.0f};
  float max_angular_velocity_ = 7.0f;
  // Kept while the body is not registered, handed to the world when it is.
  Vec3 velocity_;
  Vec3 angular_velocity_;
  PhysicsHandle handle_;
};

}  // namespace eng
