#pragma once
// Bullet: the one projectile of every gun (aircraft guns, gunner turrets, anti-aircraft guns).
// It flies straight at 1000 m/s on its own collider-less body, and each fixed step casts one ray
// over the stretch it just covered (from 20 m behind to 10 m ahead); on a strike it shows an
// impact effect (a splash on water), hits the struck Target and is removed. It lives at most
// 31 fixed steps. The shooter sets `self` and `strength` after spawning it.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

class Target;

class Bullet : public eng::Behaviour {
 public:
  int strength = 10;
  eng::Ref<eng::GameObject> explosion;    // impact effect template (removes itself)
  eng::Ref<eng::GameObject> waterSplash;  // splash effect template (removed after 1 s)
  int timecount = 0;
  eng::RaycastHit hit;
  eng::Ref<Target> target;
  eng::Ref<eng::GameObject> thisExplosion;
  eng::Ref<Target> self;  // the shooter

  static constexpr float kSpeed = 1000;  // m/s

  void fixed_update() override;
  static void declare_fields(eng::Fields<Bullet>& f);

 protected:
  void awake() override;
};
