// The fixed step of an aircraft, and its force model: lift is a push along U scaled by forward
// speed, drag acts only on the sideways and vertical velocity in own axes, thrust is a velocity
// change along the nose, and rotation comes from the commanded torques plus self-levelling,
// damping and a weathervane term that swings the nose into the flight path.
#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace {
constexpr float kKnotsPerMps = 1.94f;
constexpr float kFeetPerMetre = 3.28f;
}  // namespace

// Has to run before StepForce, StepWater and StepTorque, which work from the own-axes velocity and
// the speed factors set here.
void Airplane::StepMotion(Vec3 velocity) {
  relativeSpeed = transform().inverse_transform_direction(velocity);
  knots = static_cast<int>(relativeSpeed.z * kKnotsPerMps);
  feet = static_cast<int>(transform().position().y * kFeetPerMetre);
  // With aeroF_1 positive, the factor is 0 up to a forward speed of aeroF_2 and reaches 1 at
  // aeroF_2 + 1 / aeroF_1. The torque factor is already full when this one is at 0.5.
  aeroFactor = clamp(aeroF_1 * (relativeSpeed.z - aeroF_2), 0.0f, 1.0f);
  aeroFactorTorq = clamp(2 * aeroFactor, 0.0f, 1.0f);
}

void Airplane::StepForce() {
  const Vec3& rel = relativeSpeed;
  float d = -aeroF_3 * aeroFactor;
  addForce.x = rel.x * d;
  addForce.y = rel.y * d;
  bool gearDown = gearState == 2 || gearState == -2;
  float thrust = (gearDown ? 0.8f : 1.0f) * aeroPower * control.throttle;
  float lift = gearDown ? aeroFlap : aeroNoFlap;
  addForce.z = thrust;
  addForce.y += aeroFactor * lift;
  if (gearState == 2 && grounded) {
    addForce.x = -0.9f * rel.x;
    if (control.throttle == 0) {
      addForce.z = -0.05f;
      // Near a standstill the brake takes off just the speed that is left: at 0.3 it gives -0.3,
      // where further steps of -0.05 would end in rolling backwards.
      if (std::fabs(rel.z) < 0.5f) addForce.z = -rel.z;
    }
  }
  trailStrenth = 0.6f * std::fabs(addForce.y);
}

void Airplane::StepWater() {
  if (!isSeaplane || isDead) return;
  float y = transform().position().y;
  if (y >= 3) return;
  const Vec3& rel = relativeSpeed;
  // Rises from 0 at height 3 to 2 at height 1 and below. StepTorque uses it under the same
  // seaplane, alive and height tests, so it reads this step's value.
  waterFactor = clamp(3 - y, 0.0f, 2.0f);
  addForce.x += -0.03f * waterFactor * rel.x;
  float h = rel.z < 0 ? 0.3f : 0.3f + 0.01f * std::fmin(rel.z, 10.0f);
  addForce.y += waterFactor * (h - 0.1f * rel.y);
  eng::Rigidbody* rb = Body();
  if (!rb) return;
  Vec3 up = transform().up();
  for (auto& f : floats) {
    eng::Transform* point = f.get();
    if (!point) continue;
    Vec3 p = point->position();
    if (p.y < 0) rb->add_force_at_position(up * (0.2f * std::fmin(-p.y, 0.5f)), p, eng::ForceMode::VelocityChange);
  }
}

void Airplane::StepTorque(Vec3 v, Vec3 w) {
  const Vec3 W = Vec3::up();
  Vec3 R = transform().right(), U = transform().up(), F = transform().forward();
  control.joystick.x = clamp(control.joystick.x, -0.5f, 0.5f);
  control.joystick.y = clamp(control.joystick.y, -0.5f, 0.5f);
  Vec3 T;
  if (isDead) {
    control.gunOn = false;
    T = Vec3::cross(W, F) * aeroDead - F * (5 * aeroDead);
  } else {
    // cross_ur is the nose direction flattened onto the level plane, so cross_ff turns the nose
    // towards the horizon and cross_rr turns the wings level. Both are zero in level flight and
    // when F is vertical.
    cross_fu = Vec3::cross(W, F);
    cross_ur = Vec3::cross(cross_fu, W);
    cross_ff = Vec3::cross(F, cross_ur);
    cross_rr = Vec3::cross(R, cross_fu);
    float p = aeroPitch * (control.joystick.y >= 0 ? 0.75f : 1.0f);
    if (isArcade) {
      T = R * (p * control.joystick.y) - F * (aeroRow * control.joystick.x) + U * (aeroYaw * control.joystick.x) +
          (cross_ff * aeroLevelP + cross_rr * aeroLevelR) * 2.0f;
      control.joystick.z = 0.5f * control.joystick.x;
    } else {
      // No self-levelling here. The last term turns a banked aircraft without rudder: in level
      // flight the dot product is the sine of the bank, 0.5 at 30 degrees.
      T = R * (p * control.joystick.y) - F * (2 * aeroRow * control.joystick.x) + U * (aeroYaw * control.joystick.z) +
          W * (0.2f * aeroYaw * Vec3::dot(cross_fu, U));
    }
  }
  T = (T - w * aeroDrag) * aeroFactorTorq;
  // Added after the scaling, so the nose still swings into the flight path when the speed factor
  // is 0.
  T += Vec3::cross(F, v) * 0.006f;
  if (grounded) {
    // Taxi steering aims at a yaw rate: the full stick of 0.5 at speed 10 or more asks for 0.25,
    // and the torque is five times the gap to the present rate.
    groundAV = control.joystick.x * 0.05f * clamp(relativeSpeed.z, 0.0f, 10.0f);
    T += W * (5 * (groundAV - w.y));
    T += R * (aeroTaxiLean * control.throttle);
  }
  if (isSeaplane && !isDead && transform().position().y < 3) {
    groundAV = control.joystick.x * 0.07f * clamp(relativeSpeed.z, 0.0f, 10.0f);
    T += (cross_ff * 4.0f + cross_rr * 4.0f + (U + F) * groundAV - w * 0.5f) * waterFactor;
  }
  addTorq = T;
}

void Airplane::fixed_update() {
  SelectEnemy();
  UpdateClearance();
  if (isMenu) return;
  UpdateControl();
  eng::Rigidbody* rb = Body();
  // Wiped after UpdateControl, so what a pilot wrote in this step does not fly a dead aircraft.
  if (isDead) {
    control.joystick = {};
    control.throttle = 0;
    if (isWater && rb) {
      rb->set_drag(10);
      rb->set_angular_drag(0.5f);
    }
  }
  if (IsPlayer() && !wCollider.empty()) StepSuspension();
  if (control.gearMove) ToggleGear();
  control.gearMove = false;
  if (rebornCount > 0) {
    if (rebornCount == 1) Reborn();
    rebornCount -= 1;
  }
  bulletCount = bulletCount >= 4 ? 0 : bulletCount + 1;
  // Counts down ahead of the release test below, so a wait of 5 set in one step allows the next
  // release five steps later.
  StepWeaponReady();

  Vec3 v = rb ? rb->velocity() : Vec3{};
  Vec3 w = rb ? rb->angular_velocity() : Vec3{};
  StepMotion(v);
  StepForce();
  StepWater();
  StepTorque(v, w);
  if (rb) {
    rb->add_relative_force(addForce, eng::ForceMode::VelocityChange);
    // Multiplied by the mass because it is applied as a force; the linear part is a velocity
    // change, which ignores mass.
    rb->add_torque(addTorq * (aeroMult * rb->mass()), eng::ForceMode::Force);
  }
  StepHook();
  StepDitching();
  StepGearEnd();
  StepGuns();
  if (control.bombdrop && bombCount == 0) ReleaseWeapon();
  // A request made during the wait is dropped, not kept until the weapon is ready.
  control.bombdrop = false;
}

// Negative gear states are still moving; they become their positive, settled state once the
// animation has stopped, or at once when there is none.
void Airplane::StepGearEnd() {
  eng::AnimationPlayer* a = anim.get();
  if (a && a->is_playing()) return;
  if (gearState == -1) gearState = 1;
  else if (gearState == -2) gearState = 2;
}
