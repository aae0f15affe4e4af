// The raycast wheel (see wheel_collider.h for the model). Wheels are solved together per step:
// first every ray, then every suspension force from one and the same state (so no wheel is
// favoured by the order), then friction in a few sequential passes with accumulated, clamped
// impulses (so neighbouring wheels do not fight each other sideways).
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_settings.h"
#include "internal/world_state.h"

namespace eng::detail {

namespace {

constexpr int kFrictionPasses = 3;

// How much a unit impulse along dir at p changes the point's velocity along dir.
float inv_mass_at(const BodyRec& b, Vec3 p, Vec3 dir) {
  Vec3 rxd = Vec3::cross(p - b.com_world(), dir);
  return b.inv_mass + Vec3::dot(rxd, b.apply_inv_inertia(rxd));
}

void apply_impulse(BodyRec& b, Vec3 impulse, Vec3 p) {
  b.velocity += impulse * b.inv_mass;
  b.angular_velocity += b.apply_inv_inertia(Vec3::cross(p - b.com_world(), impulse));
}

// Dynamic ground takes the reaction; kinematic ground only lends its motion; static is still.
BodyRec* pushable_ground(Side* side) {
  if (!side || !side->body) return nullptr;
  BodyRec* b = side->body;
  return !b->kinematic && b->body ? b : nullptr;
}

Vec3 ground_velocity(Side* side, Vec3 p) { return side && side->body ? side->body->point_velocity(p) : Vec3::zero(); }

float ground_inv_mass(Side* side, Vec3 p, Vec3 dir) {
  BodyRec* g = pushable_ground(side);
  return g ? inv_mass_at(*g, p, dir) : 0.0f;
}

void push_pair(BodyRec& b, Side* ground, Vec3 impulse, Vec3 p) {
  apply_impulse(b, impulse, p);
  if (BodyRec* g = pushable_ground(ground)) apply_impulse(*g, -impulse, p);
}

float wheel_inertia(const WheelCollider& wc) {
  float r = std::max(wc.radius(), 1e-3f);
  return std::max(0.5f * wc.mass() * r * r, 1e-4f);
}

void spin_free(WheelRec& w, float h) {
  const WheelCollider& wc = *w.component;
  float inertia = wheel_inertia(wc);
  w.grounded = false;
  w.compression = 0.0f;
  w.hit_collider.reset();
  w.hit = WheelHit{};
  w.spin += wc.motor_torque() / inertia * h;
  float brake = wc.brake_torque() / inertia * h;
  w.spin = std::fabs(w.spin) <= brake ? 0.0f : w.spin - std::copysign(brake, w.spin);
  w.spin_angle = std::fmod(w.spin_angle + w.spin * h * kRad2Deg, 360.0f);
}

}  // namespace

void WorldState::simulate_wheels(float h) {
  if (wheels.size() == 0) return;
  bodies.for_each([](BodyRec& b) { b.grounded_wheels = 0; });

  // Rays.
  wheels.for_each([&](WheelRec& w) {
    w.touching = false;
    if (!w.owner || w.owner->kinematic) return;
    const WheelCollider& wc = *w.component;
    const Transform& t = wc.transform();
    const Vec3 up = t.up();
    // A wheel turned past the horizon (a vehicle on its back, or tumbling) stands on nothing.
    // Its ray would otherwise start under the ground and meet the surface from below, with the
    // normal turned toward the ray, and the spring would drive the body into the ground.
    if (up.y <= 0.0f) return;
    const float radius = std::max(wc.radius(), 1e-3f);
    const float travel = std::max(wc.suspension_distance(), 0.0f);
    const float length = travel + radius;
    w.mount = t.transform_point(wc.center());
    const uint32_t mask = PhysicsSettings::global().collision_mask(wc.game_object().layer());
    RayHitRec ray;
    if (!ray_closest(w.mount, w.mount - up * length, mask, &w.owner->side, ray)) return;
    Vec3 n = ray.normal.normalized();
    if (Vec3::dot(n, up) < 0.0f) n = -n;
    float dist = length * ray.fraction;
    w.touching = true;
    w.bottomed = dist < radius;
    w.compression = std::clamp(length - dist, 0.0f, travel);
    w.ground = ray.side;
    w.hit.point = w.mount - up * dist;
    w.hit.normal = n;
    w.along_up = std::max(Vec3::dot(n, up), 0.1f);
    w.hit_collider = ray.rec ? ray.rec->component : nullptr;
    ++w.owner->grounded_wheels;
  });

  // Suspension forces, all from the state before any of them acts. The damper reads the
  // compression rate from the velocity the step started with, so that at rest the springs alone
  // carry the weight; it is limited to stopping the approach within the step, shared among the
  // body's grounded wheels.
  wheels.for_each([&](WheelRec& w) {
    if (!w.touching) return;
    const WheelCollider& wc = *w.component;
    BodyRec& b = *w.owner;
    const Vec3 p = w.hit.point, n = w.hit.normal;
    Vec3 start = b.start_velocity + Vec3::cross(b.start_angular_velocity, w.mount - b.com_world());
    float rate = -Vec3::dot(start - ground_velocity(w.ground, w.mount), n) / w.along_up;
    float approach = -Vec3::dot(b.point_velocity(w.mount) - ground_velocity(w.ground, w.mount), n);
    float k_n = inv_mass_at(b, p, n) + ground_inv_mass(w.ground, p, n);
    float share = static_cast<float>(std::max(b.grounded_wheels, 1));
    float stop = k_n > 0.0f ? std::fabs(approach) / (k_n * share) : 0.0f;
    float spring = wc.spring() * (w.compression - wc.target_position() * wc.suspension_distance());
    float damper = std::clamp(wc.damper() * rate, -stop / h, stop / h);
    w.normal_force = std::max(spring + damper, 0.0f);
    if (w.bottomed && approach > 0.0f) w.normal_force = std::max(w.normal_force, stop / h);
  });
  wheels.for_each([&](WheelRec& w) {
    if (w.touching) push_pair(*w.owner, w.ground, w.hit.normal * (w.normal_force * h), w.hit.point);
  });

  // Friction directions and limits.
  wheels.for_each([&](WheelRec& w) {
    if (!w.touching) return;
    const WheelCollider& wc = *w.component;
    const Transform& t = wc.transform();
    const Vec3 n = w.hit.normal, up = t.up();
    Vec3 heading = Quat::angle_axis(wc.steer_angle(), up) * t.forward();
    Vec3 fwd = (heading - n * Vec3::dot(heading, n)).normalized();
    if (fwd == Vec3::zero()) fwd = Vec3::cross(t.right(), n).normalized();
    w.hit.forward_dir = fwd;
    w.hit.sideways_dir = Vec3::cross(n, fwd);
    const float radius = std::max(wc.radius(), 1e-3f);
    w.drive = wc.motor_torque() / radius * h;
    w.brake_limit = wc.brake_torque() / radius * h;
    w.grip_f = wc.forward_friction() * w.normal_force * h;
    w.grip_s = wc.sideways_friction() * w.normal_force * h;
    w.j_fwd = 0.0f;
    w.j_side = 0.0f;
    w.fwd_capped = false;
  });

  // Friction passes: the brake and sideways grip only cancel sliding, the motor drives; the
  // tyre's grip bounds the total (an ellipse of the two limits).
  for (int pass = 0; pass < kFrictionPasses; ++pass) {
    wheels.for_each([&](WheelRec& w) {
      if (!w.touching) return;
      BodyRec& b = *w.owner;
      const Vec3 p = w.hit.point, fwd = w.hit.forward_dir, side = w.hit.sideways_dir;
      Vec3 v = b.point_velocity(p) - ground_velocity(w.ground, p);
      float k_f = inv_mass_at(b, p, fwd) + ground_inv_mass(w.ground, p, fwd);
      float k_s = inv_mass_at(b, p, side) + ground_inv_mass(w.ground, p, side);
      float m_f = k_f > 0.0f ? 1.0f / k_f : 0.0f;
      float m_s = k_s > 0.0f ? 1.0f / k_s : 0.0f;
      float brake_before = w.j_fwd - (pass == 0 ? 0.0f : w.drive);
      float drive = w.drive;
      float v_fwd = Vec3::dot(v, fwd) + (pass == 0 ? drive * k_f : 0.0f);
      float brake = std::clamp(brake_before - v_fwd * m_f, -w.brake_limit, w.brake_limit);
      float want_f = drive + brake;
      float want_s = w.j_side - Vec3::dot(v, side) * m_s;
      float ef = w.grip_f > 0.0f ? want_f / w.grip_f : (want_f != 0.0f ? 1e9f : 0.0f);
      float es = w.grip_s > 0.0f ? want_s / w.grip_s : (want_s != 0.0f ? 1e9f : 0.0f);
      float e2 = ef * ef + es * es;
      w.fwd_capped = false;
      if (e2 > 1.0f) {
        float scale = 1.0f / std::sqrt(e2);
        want_f *= scale;
        want_s *= scale;
        w.fwd_capped = true;
      }
      Vec3 delta = fwd * (want_f - w.j_fwd) + side * (want_s - w.j_side);
      w.j_fwd = want_f;
      w.j_side = want_s;
      push_pair(b, w.ground, delta, p);
    });
  }

  // Spin and what the game reads.
  wheels.for_each([&](WheelRec& w) {
    if (!w.touching) {
      spin_free(w, h);
      return;
    }
    const WheelCollider& wc = *w.component;
    BodyRec& b = *w.owner;
    const float radius = std::max(wc.radius(), 1e-3f);
    Vec3 v = b.point_velocity(w.hit.point) - ground_velocity(w.ground, w.hit.point);
    float roll = Vec3::dot(v, w.hit.forward_dir);
    if (w.fwd_capped && wc.brake_torque() > std::fabs(wc.motor_torque())) {
      w.spin = 0.0f;  // locked
    } else if (w.fwd_capped && wc.motor_torque() != 0.0f) {
      float taken = w.j_fwd * radius / h;  // the torque the ground took
      w.spin = roll / radius + (wc.motor_torque() - taken) / wheel_inertia(wc) * h;
    } else {
      w.spin = roll / radius;
    }
    w.spin_angle = std::fmod(w.spin_angle + w.spin * h * kRad2Deg, 360.0f);
    w.grounded = true;
    w.hit.force = w.normal_force;
    w.hit.forward_slip = roll - w.spin * radius;
    w.hit.sideways_slip = Vec3::dot(v, w.hit.sideways_dir);
    w.hit.collider = nullptr;  // read through hit_collider, which knows when it dies
  });
}

}  // namespace eng::detail
