/*
 * Drives a rocket by its motor until a ray along its nose meets something, then bursts it.
 * fixed_update() stops the rocket at the strike point, opens the sphere and sets the Burst state,
 * in which on_trigger_enter() deals the damage. The following fixed_update() removes it.
 */
#include "game/combat/weapons/rocket.h"

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/target.h"
#include "game/combat/weapons/strike.h"
#include "game/record/physics_layers.h"

namespace {
constexpr float kEffectSeconds = 2;  // the burst's effect stays this long
}  // namespace

void Rocket::declare_fields(eng::Fields<Rocket>& f) {
  f.add("strength", &Rocket::strength);
  f.add("explosion", &Rocket::explosion);
  f.add("waterSplash", &Rocket::waterSplash);
  f.add("addForce", &Rocket::addForce).units("m/s per step").doc("the motor: velocity added along its own axes");
  f.add("Bcollider", &Rocket::Bcollider).doc("the burst sphere: a trigger, disabled until the burst");
}

void Rocket::fixed_update() {
  if (state == BurstState::Burst) {
    // The effect is a separate object, so it gets its own delay and outlasts the rocket.
    if (eng::GameObject* fx = thisExplosion.get()) scene().destroy(fx, kEffectSeconds);
    scene().destroy(&game_object());
    return;
  }
  if (state != BurstState::Flying) return;
  auto* rb = get_component<eng::Rigidbody>();
  // This adds up over the flight: 5 along z for ten steps makes 50 m/s, before gravity or drag.
  if (rb) rb->add_relative_force(addForce, eng::ForceMode::VelocityChange);
  timecount += 1;
  if (timecount > kLifetime) scene().destroy(&game_object());

  auto& world = scene().system<eng::PhysicsWorld>();
  // Cast along the nose, not the velocity as a bomb's is, so it looks where the rocket points.
  if (!world.raycast(transform().position(), transform().forward(), kStrikeRay, Layers::WeaponMask, hit)) return;
  const bool water = hit.game_object && hit.game_object->compare_tag("water");
  thisExplosion = SpawnEffect(scene(), (water ? waterSplash : explosion).get(), hit.point);
  if (rb) {
    rb->set_velocity({});
    rb->set_use_gravity(false);  // it holds the strike point for the step the sphere is open
  }
  transform().set_position(hit.point);
  if (eng::SphereCollider* sphere = Bcollider.get()) sphere->set_enabled(true);
  state = BurstState::Burst;
}

void Rocket::on_trigger_enter(eng::Collider& other) {
  if (state != BurstState::Burst) return;
  Target* t = TargetOfContact(other);
  if (!t) return;
  damage = t;
  t->Hit(strength, self.get());  // its own aircraft is ignored by the hit itself
}
