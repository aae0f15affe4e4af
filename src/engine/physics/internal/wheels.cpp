// The raycast wheel (see wheel_collider.h for the model).
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_settings.h"
#include "internal/world_state.h"

namespace eng::detail {

namespace {

// How much a unit impulse along dir at p changes the point's velocity along dir.
float inv_mass_at(const BodyRec& b, Vec3 p, Vec3 dir) {
  Vec3 rxd = Vec3::cross(p - b.com_world(), dir);
  return b.inv_mass + Vec3::dot(rxd, b.apply_inv_inertia(rxd));
}

void apply_impulse(BodyRec& b, Vec3 impulse, Vec3 p) {
  b.velocity += impulse * b.inv_mass;
  b.angular_velocity += b.apply_inv_inertia(Vec3::cross(p - b.com_world(), impulse));
}

// The ground under a wheel: a body that can be pushed, or something that only lends its motion.
struct Ground {
  BodyRec* body = nullptr;  // dynamic: takes the reaction
  Vec3 velocity;            // of the contact point
  float inv_mass(Vec3 p, Vec3 dir) const { return body ? inv_mass_at(*body, p, dir) : 0.0f; }
};

Ground ground_at(Side* side, Vec3 p) {
  Ground g;
  if (!side || !side->body) return g;
  BodyRec& b = *side->body;
  g.velocity = b.point_velocity(p);
  if (!b.kinematic && b.body) g.body = &b;
  return g;
}

}  // namespace

void WorldState::simulate_wheel(WheelRec& w, float h) {
  const WheelCollider& wc = *w.component;
  const float radius = std::max(wc.radius(), 1e-3f);
  const float inertia = std::max(0.5f * wc.mass() * radius * radius, 1e-4f);
  auto spin_free = [&] {
    w.grounded = false;
    w.compression = 0.0f;
    w.hit_collider.reset();
    w.hit = WheelHit{};
    w.spin += wc.motor_torque() / inertia * h;
    float brake = wc.brake_torque() / inertia * h;
    w.spin = std::fabs(w.spin) <= brake ? 0.0f : w.spin - std::copysign(brake, w.spin);
    w.spin_angle = std::fmod(w.spin_angle + w.spin * h * kRad2Deg, 360.0f);
  };
  if (!w.owner || w.owner->kinematic) {
    spin_free();
    return;
  }
  BodyRec& b = *w.owner;
  const Transform& t = wc.transform();
  const Vec3 up = t.up();
  const Vec3 origin = t.transform_point(wc.center());
  const float travel = std::max(wc.suspension_distance(), 0.0f);
  const uint32_t mask = PhysicsSettings::global().collision_mask(wc.game_object().layer());
  RayHitRec ray;
  if (!ray_closest(origin, origin - up * (travel + radius), mask, &b.side, ray)) {
    spin_free();
    return;
  }
  const float length = travel + radius;
  const Vec3 p = origin - up * (length * ray.fraction);
  Vec3 n = ray.normal.normalized();
  if (Vec3::dot(n, up) < 0.0f) n = -n;
  const float dist = length * ray.fraction;
  const bool bottomed = dist < radius;
  const float compression = std::clamp(travel + radius - dist, 0.0f, travel);
  Ground ground = ground_at(ray.side, p);

  // Suspension: spring from the compression, damper from its rate (limited so it cannot do
  // more than stop the motion along the normal), never pulling; a bottomed-out wheel at least
  // stops the approach.
  const float along_up = std::max(Vec3::dot(n, up), 0.1f);
  Vec3 v_rel = b.point_velocity(origin) - ground.velocity;
  float approach = -Vec3::dot(v_rel, n);  // > 0 while closing
  float k_n = inv_mass_at(b, p, n) + ground.inv_mass(p, n);
  float stop_impulse = k_n > 0.0f ? std::fabs(approach) / k_n : 0.0f;
  float spring = wc.spring() * (compression - wc.target_position() * travel);
  float damper = wc.damper() * (approach / along_up);
  damper = std::clamp(damper, -stop_impulse / h, stop_impulse / h);
  float normal_force = std::max(spring + damper, 0.0f);
  if (bottomed && approach > 0.0f) normal_force = std::max(normal_force, stop_impulse / h);
  Vec3 jn = n * (normal_force * h);
  apply_impulse(b, jn, p);
  if (ground.body) apply_impulse(*ground.body, -jn, p);

  // Friction in the ground plane, along and across the wheel.
  Vec3 heading = Quat::angle_axis(wc.steer_angle(), up) * t.forward();
  Vec3 fwd = (heading - n * Vec3::dot(heading, n)).normalized();
  if (fwd == Vec3::zero()) fwd = Vec3::cross(t.right(), n).normalized();
  Vec3 side = Vec3::cross(n, fwd);
  v_rel = b.point_velocity(p) - (ground.body ? ground.body->point_velocity(p) : ground.velocity);
  float v_fwd = Vec3::dot(v_rel, fwd);
  float v_side = Vec3::dot(v_rel, side);
  float k_f = inv_mass_at(b, p, fwd) + ground.inv_mass(p, fwd);
  float k_s = inv_mass_at(b, p, side) + ground.inv_mass(p, side);
  float m_f = k_f > 0.0f ? 1.0f / k_f : 0.0f;
  float m_s = k_s > 0.0f ? 1.0f / k_s : 0.0f;
  float grip_f = std::max(wc.forward_friction(), 0.0f) * normal_force * h;
  float grip_s = std::max(wc.sideways_friction(), 0.0f) * normal_force * h;

  float drive = wc.motor_torque() / radius * h;
  float after_drive = v_fwd + drive / std::max(m_f, 1e-9f);
  float brake_limit = wc.brake_torque() / radius * h;
  float brake = -std::clamp(after_drive * m_f, -brake_limit, brake_limit);
  float j_fwd = drive + brake;
  float j_side = -v_side * m_s;
  bool fwd_capped = false;
  // Friction ellipse: the tyre cannot give more than its grip in any direction.
  float ef = grip_f > 0.0f ? j_fwd / grip_f : (j_fwd != 0.0f ? 1e9f : 0.0f);
  float es = grip_s > 0.0f ? j_side / grip_s : (j_side != 0.0f ? 1e9f : 0.0f);
  float e2 = ef * ef + es * es;
  if (e2 > 1.0f) {
    float s = 1.0f / std::sqrt(e2);
    j_fwd *= s;
    j_side *= s;
    fwd_capped = true;
  }
  Vec3 jt = fwd * j_fwd + side * j_side;
  apply_impulse(b, jt, p);
  if (ground.body) apply_impulse(*ground.body, -jt, p);

  // Spin: rolling with the ground unless the grip gave out.
  Vec3 v_after = b.point_velocity(p) - (ground.body ? ground.body->point_velocity(p) : ground.velocity);
  float roll = Vec3::dot(v_after, fwd);
  if (fwd_capped && wc.brake_torque() > std::fabs(wc.motor_torque())) {
    w.spin = 0.0f;  // locked
  } else if (fwd_capped && wc.motor_torque() != 0.0f) {
    float traction = j_fwd * radius / h;  // the torque the ground took
    w.spin = std::max(w.spin, roll / radius) + (wc.motor_torque() - traction) / inertia * h;
  } else {
    w.spin = roll / radius;
  }
  w.spin_angle = std::fmod(w.spin_angle + w.spin * h * kRad2Deg, 360.0f);

  w.grounded = true;
  w.compression = compression;
  w.hit.point = p;
  w.hit.normal = n;
  w.hit.forward_dir = fwd;
  w.hit.sideways_dir = side;
  w.hit.force = normal_force;
  w.hit.forward_slip = roll - w.spin * radius;
  w.hit.sideways_slip = Vec3::dot(v_after, side);
  w.hit_collider = ray.rec ? ray.rec->component : nullptr;
  w.hit.collider = nullptr;  // filled from hit_collider when read
}

}  // namespace eng::detail
