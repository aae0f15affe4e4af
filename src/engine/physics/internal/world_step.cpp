// One fixed step: forces, wheels, drag, Bullet's step, poses back to the transforms.
#include <cmath>

#include "engine/physics/physics_settings.h"
#include "internal/world_state.h"

namespace eng::detail {

namespace {

// Shortens w to max_rate and keeps its axis. Squares are compared first, so a zero vector never
// reaches the division. With a limit of 7, a spin of (0, 0, 10) is scaled by 0.7.
void clamp_angular(Vec3& w, float max_rate) {
  float w2 = w.sqr_magnitude();
  if (w2 > max_rate * max_rate) w *= max_rate / std::sqrt(w2);
}

// The velocity that carries a kinematic body from its pose to the target within one step.
void kinematic_motion(BodyRec& b, float h) {
  // A part with no target keeps its current value, so a body with no target at all gets zero
  // velocity. The flags are then cleared: a target lasts for one step.
  Pose target{b.has_target_position ? b.target_position : b.pose.position,
              b.has_target_rotation ? b.target_rotation.normalized() : b.pose.rotation};
  b.has_target_position = b.has_target_rotation = false;
  btVector3 lin, ang;
  // Measured between centre-of-mass poses, because that is the point b.velocity describes. A move
  // of 0.1 m in a 0.02 s step gives 5 m/s.
  btTransformUtil::calculateVelocity(to_bt(b.com_pose()), to_bt(compose(target, b.mass_frame)), h, lin, ang);
  b.velocity = from_bt(lin);
  b.angular_velocity = from_bt(ang);
  b.pre_solve_velocity = b.velocity;
  b.pose = target;
}

}  // namespace

// Stores the pose in the transform, then reads it back as the transform reports it. Going through
// a parent can round the values, and check_body_transform compares poses exactly, so a mismatch
// would look like a move by game code.
void WorldState::write_transform(BodyRec& b) {
  Transform& t = *b.xf;
  t.set_position_and_rotation(b.pose.position, b.pose.rotation);
  if (t.parent()) {
    t.local_to_world();
    b.pose = {t.position(), t.rotation()};
  } else {
    b.pose.rotation = t.local_rotation();
  }
  b.transform_version = t.version();
  record_child_versions(b);
}

void WorldState::integrate_free(BodyRec& b, float h) {
  // The centre of mass moves in a straight line and the body turns about it. The object's position
  // is worked out last, from the new rotation.
  Vec3 com = b.com_world() + b.velocity * h;
  float w = b.angular_velocity.magnitude();
  if (w > 0.0f) {
    Quat turn = Quat::angle_axis(w * h * kRad2Deg, b.angular_velocity / w);
    b.pose.rotation = (turn * b.pose.rotation).normalized();
  }
  b.pose.position = com - b.pose.rotation * b.mass_frame.position;
  write_transform(b);
  if (b.trigger_object) place_body_in_bullet(b);
}

void WorldState::step(float dt) {
  sync();
  syncing = true;  // side removals raised from here wait for dispatch_events
  const float h = dt;
  const Vec3 g = PhysicsSettings::global().gravity();

  // The step's pushes and gravity.
  bodies.for_each([&](BodyRec& b) {
    const Rigidbody& rb = *b.component;
    if (b.kinematic) {
      b.dv = b.dw = b.angular_impulse = Vec3::zero();
      kinematic_motion(b, h);
      if (b.body) {
        b.body->setWorldTransform(to_bt(b.com_pose()));  // Bullet derives the velocity from the move
        if (b.trigger_object) {
          b.trigger_object->setWorldTransform(to_bt(b.pose));
          world->updateSingleAabb(b.trigger_object.get());
        }
      } else {
        write_transform(b);
        if (b.trigger_object) place_body_in_bullet(b);
      }
      return;
    }
    // For a dynamic body a target is a jump: the pose changes at once and the velocity stays.
    if (b.has_target_position || b.has_target_rotation) {
      if (b.has_target_position) b.pose.position = b.target_position;
      if (b.has_target_rotation) b.pose.rotation = b.target_rotation.normalized();
      b.has_target_position = b.has_target_rotation = false;
      place_body_in_bullet(b);
      write_transform(b);
    }
    b.start_velocity = b.velocity;
    b.start_angular_velocity = b.angular_velocity;
    b.velocity += b.dv;
    if (rb.use_gravity()) b.velocity += g * h;
    b.angular_velocity += b.dw + b.apply_inv_inertia(b.angular_impulse);
    b.dv = b.dw = b.angular_impulse = Vec3::zero();
  });

  simulate_wheels(h);

  // Drag, the spin limit, and the hand-over to Bullet (or our own integration).
  bodies.for_each([&](BodyRec& b) {
    if (b.kinematic) return;
    const Rigidbody& rb = *b.component;
    b.velocity *= drag_factor(rb.drag(), h);
    b.angular_velocity *= drag_factor(rb.angular_drag(), h);
    clamp_angular(b.angular_velocity, rb.max_angular_velocity());
    b.pre_solve_velocity = b.velocity;
    if (b.body) {
      b.body->setLinearVelocity(to_bt(b.velocity));
      b.body->setAngularVelocity(to_bt(b.angular_velocity));
    } else {
      integrate_free(b, h);
    }
  });

  // Zero substeps makes Bullet advance once by exactly h, without saving up time or interpolating.
  world->stepSimulation(h, 0, h);

  bodies.for_each([&](BodyRec& b) {
    if (!b.body) return;
    Pose com = from_bt(b.body->getWorldTransform());
    // Bullet's transform is the centre-of-mass frame, so the mass frame is undone. Unrotated, with
    // that frame at (0, 1, 0), a Bullet position of (0, 5, 0) puts the object at (0, 4, 0).
    b.pose = compose(com, inverse(b.mass_frame));
    b.velocity = from_bt(b.body->getLinearVelocity());
    b.angular_velocity = from_bt(b.body->getAngularVelocity());
    // Contacts can add spin during the solve, so the limit is applied again.
    if (!b.kinematic) clamp_angular(b.angular_velocity, b.component->max_angular_velocity());
    write_transform(b);
    if (b.trigger_object) {
      b.trigger_object->setWorldTransform(to_bt(b.pose));
      world->updateSingleAabb(b.trigger_object.get());
    }
  });

  collect_contacts();
  ++steps;
  syncing = false;
}

}  // namespace eng::detail
