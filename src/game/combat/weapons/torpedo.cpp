/*
 * Runs the torpedo in two phases divided by inWater. Until its trigger meets a collider tagged
 * water, fixed_update only counts steps; EnterWater then puts it on the surface, and later steps
 * apply motor, spring and righting torque. A solid contact ends either phase by setting exploded.
 */
#include "game/combat/weapons/torpedo.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/target.h"
#include "game/combat/weapons/strike.h"

namespace {
constexpr float kSurfaceSpring = 0.1f;  // velocity change per metre of depth, each step
constexpr float kWaterDrag = 2;         // drag and angular drag in the water
constexpr float kEffectSeconds = 2;
}  // namespace

void Torpedo::declare_fields(eng::Fields<Torpedo>& f) {
  f.add("strength", &Torpedo::strength);
  f.add("explosion", &Torpedo::explosion);
  f.add("splash", &Torpedo::splash);
  f.add("addForce", &Torpedo::addForce).units("m/s per step").doc("the motor in the water: x and z along its own axes");
}

void Torpedo::start() { FollowDrop(self.get(), transform()); }

void Torpedo::fixed_update() {
  timecount += 1;
  if (timecount > kLifetime) scene().destroy(&game_object());
  if (!inWater || exploded) return;
  auto* rb = get_component<eng::Rigidbody>();
  if (!rb) return;
  // At y = -3 this gives 0.3 m/s per step along its up axis; above the surface the sign turns and
  // it is pulled down.
  addForce.y = -kSurfaceSpring * transform().position().y;
  // The cross product is zero when upright and grows with the sine of the tilt, so the torque
  // fades as it levels.
  levelTorq = eng::Vec3::cross(transform().up(), eng::Vec3::up());
  rb->add_relative_force(addForce, eng::ForceMode::VelocityChange);
  rb->add_torque(levelTorq * rb->mass(), eng::ForceMode::Force);
}

void Torpedo::EnterWater() {
  inWater = true;
  eng::Vec3 p = transform().position();
  transform().set_position({p.x, 0, p.z});
  if (auto* rb = get_component<eng::Rigidbody>()) {
    eng::Vec3 v = rb->velocity();
    rb->set_velocity({v.x, 0, v.z});
    rb->set_drag(kWaterDrag);
    rb->set_angular_drag(kWaterDrag);
  }
  if (const eng::GameObject* fx = splash.get()) {
    wpv = {p.x, 0, p.z};
    SpawnEffect(scene(), fx, wpv);
  }
}

void Torpedo::on_trigger_enter(eng::Collider& other) {
  // Removal waits for the step's end, so another contact could still arrive and deal strength a
  // second time.
  if (exploded) return;
  if (other.game_object().compare_tag("water")) {
    if (!inWater) EnterWater();
    return;
  }
  if (other.is_trigger()) return;  // a volume, not something to strike
  Target* t = TargetOfContact(other);
  if (t && t == self.get()) return;  // its own aircraft's parts: it runs on
  damage = t;
  if (t) t->Hit(strength, self.get());
  exploded = true;
  thisExplosion = SpawnEffect(scene(), explosion.get(), transform().position(), kEffectSeconds);
  scene().destroy(&game_object());
}
