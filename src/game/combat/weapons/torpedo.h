#pragma once
// Torpedo: falls as its body does until it touches the sea (its trigger volume meets the
// water's collider), then runs near the surface: every fixed step a spring along its own up
// axis pulls it toward the surface (0.1 of its depth per step), a righting torque levels it,
// and its motor (`addForce` x and z) drives it on. Touching anything solid but its own
// aircraft it explodes: the Target it touched, if any, takes `strength`. Volumes (the mission
// area, a carrier's wires) are passed through. It lives at most 900 steps. A torpedo the
// player released makes the action view follow it. The mark of its run on the surface is its
// TorpedoView's (scenery/).
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Target;

class Torpedo : public eng::Behaviour {
 public:
  static constexpr int kLifetime = 900;  // fixed steps

  int strength = 500;   // the releasing aircraft sets it
  eng::Ref<eng::GameObject> explosion;
  eng::Ref<eng::GameObject> thisExplosion;
  eng::Ref<eng::GameObject> splash;  // shown where it enters the sea, optional
  eng::Vec3 wpv;        // where it entered the sea (height 0)
  eng::Ref<Target> damage;
  bool inWater = false;
  eng::Vec3 addForce;   // in the water: velocity change in its own axes every step; y is the spring
  int timecount = 0;
  eng::Vec3 levelTorq;  // the righting torque's axis
  eng::Ref<Target> self;  // the releasing aircraft
  bool exploded = false;  // it went off in this step (it is removed at the step's end)

  void fixed_update() override;
  void on_trigger_enter(eng::Collider& other) override;
  static void declare_fields(eng::Fields<Torpedo>& f);

 protected:
  void start() override;

 private:
  void EnterWater();
};
