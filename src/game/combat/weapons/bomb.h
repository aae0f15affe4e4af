#pragma once
// Bomb: falls as its body does, may skip off the sea, and bursts where it lands.
//
// Each fixed step it casts a ray 10 m along its velocity against the water, the ground and the
// extended wheels (hulls let it through: it bursts on what lies under a ship, a truck or a
// hut, and the burst reaches them). On the water a fast, shallow bomb (faster than 100 m/s,
// sinking slower than 25 m/s) skips: its vertical speed is reversed and it keeps 0.95 of its
// horizontal speed and 0.95 of 0.95 of its vertical one. Otherwise, and on anything else, it
// bursts: it stops at the strike point and its sphere (`Bcollider`, `radius`) opens for one
// step; every distinct Target it touches, up to four, takes `strength` once. It lives at most
// 900 steps. A bomb the player released makes the action view follow it.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"

class Target;

// Where a bomb or rocket is in its life (`state`).
namespace BurstState {
inline constexpr int Flying = 0;
inline constexpr int Burst = 1;  // the sphere is open for this step; the weapon goes in the next
}  // namespace BurstState

class Bomb : public eng::Behaviour {
 public:
  static constexpr int kLifetime = 900;  // fixed steps
  static constexpr size_t kMaxTargets = 4;

  int strength = 500;    // damage to each target of the burst; the releasing aircraft sets it
  float radius = 30;     // of the burst sphere, m
  float duration = 2;    // seconds the burst's effect stays
  eng::Ref<eng::GameObject> explosion;    // burst effect on land and targets
  eng::Ref<eng::GameObject> waterSplash;  // splash on the sea
  eng::Ref<eng::GameObject> thisExplosion;
  eng::RaycastHit hit;   // the last strike test's result
  int timecount = 0;     // fixed steps lived
  eng::Vec3 vv;          // velocity at the last water contact
  eng::Ref<Target> damage;  // the last target the burst damaged
  int state = BurstState::Flying;
  eng::Ref<eng::SphereCollider> Bcollider;  // the burst sphere, a trigger, disabled until the burst
  eng::Ref<Target> self;                    // the releasing aircraft
  std::array<eng::Ref<Target>, kMaxTargets> targets;  // damaged by this burst
  int skips = 0;         // times it skipped off the sea

  void fixed_update() override;
  void on_trigger_enter(eng::Collider& other) override;
  static void declare_fields(eng::Fields<Bomb>& f);

 protected:
  void start() override;

 private:
  void BurstAt(eng::Vec3 point);
};
