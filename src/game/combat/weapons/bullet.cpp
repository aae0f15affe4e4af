/*
 * Launches a bullet once and looks for its strike by ray, since the body has no collider to report
 * one. awake() sets the speed from the spawn rotation, and fixed_update() handles ageing, effect,
 * damage and removal.
 */
#include "game/combat/weapons/bullet.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/target.h"
#include "game/record/physics_layers.h"

void Bullet::declare_fields(eng::Fields<Bullet>& f) {
  f.add("strength", &Bullet::strength);
  f.add("explosion", &Bullet::explosion);
  f.add("waterSplash", &Bullet::waterSplash);
}

void Bullet::awake() {
  if (auto* rb = get_component<eng::Rigidbody>()) rb->set_velocity(transform().forward() * kSpeed);
}

void Bullet::fixed_update() {
  timecount += 1;
  if (timecount > 30) scene().destroy(&game_object());

  eng::Vec3 forward = transform().forward();
  // At 1000 m/s a step of 0.02 s covers 20 m, so starting this far back leaves no gap between
  // rays.
  eng::Vec3 from = transform().position() - forward * 20.0f;
  auto& world = scene().system<eng::PhysicsWorld>();
  if (!world.raycast(from, forward, 30.0f, Layers::BulletMask, hit)) return;

  eng::GameObject* struck = hit.game_object;
  Target* shooter = self.get();
  eng::Transform* parent = struck ? struck->transform().parent() : nullptr;
  // A hit on a direct child of the shooter is passed over and the bullet flies on.
  if (shooter && parent == &shooter->transform()) return;

  if (struck && struck->compare_tag("water")) {
    if (const eng::GameObject* fx = waterSplash.get()) {
      thisExplosion = &scene().instantiate(*fx, hit.point, eng::Quat::identity());
      scene().destroy(thisExplosion.get(), 1);
    }
  } else if (const eng::GameObject* fx = explosion.get()) {
    thisExplosion = &scene().instantiate(*fx, hit.point, eng::Quat::identity());
  }
  target = struck ? struck->get_component<Target>() : nullptr;
  if (Target* t = target.get()) t->Hit(strength, shooter);
  scene().destroy(&game_object());
}
