#pragma once
// Rocket: pushed along its own axes by `addForce` every fixed step (its motor), it looks 30 m
// ahead along its nose against the water, the ground and the extended wheels, and bursts where
// the ray strikes: it stops there and its sphere (`Bcollider`, the template's radius) opens for
// one step, every Target it touches taking `strength` (each contact again: there is no list).
// On the sea the burst shows a splash. It lives at most 120 steps. Its exhaust glow, turned to
// the camera, is its RocketView's (scenery/).
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/combat/weapons/bomb.h"

class Target;

class Rocket : public eng::Behaviour {
 public:
  static constexpr int kLifetime = 120;  // fixed steps
  static constexpr float kStrikeRay = 30;  // m along the nose

  int strength = 100;   // the firing aircraft sets it
  eng::Ref<eng::GameObject> explosion;
  eng::Ref<eng::GameObject> waterSplash;
  eng::Vec3 addForce;   // velocity change in its own axes every fixed step, m/s
  int timecount = 0;
  eng::RaycastHit hit;
  eng::Ref<Target> damage;  // the last target the burst hit
  int state = BurstState::Flying;
  eng::Ref<eng::SphereCollider> Bcollider;  // the burst sphere, a trigger, disabled until the burst
  eng::Ref<eng::GameObject> thisExplosion;
  eng::Ref<Target> self;  // the firing aircraft

  void fixed_update() override;
  void on_trigger_enter(eng::Collider& other) override;
  static void declare_fields(eng::Fields<Rocket>& f);
};
