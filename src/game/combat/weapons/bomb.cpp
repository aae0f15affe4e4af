/*
 * Watches a falling bomb for a strike, then either skips it off the sea or bursts it.
 * fixed_update() casts the ray, and BurstAt() pins the bomb to the strike point and opens the
 * sphere. Damage is dealt in on_trigger_enter(), which acts only in the Burst state, and the next
 * fixed_update() removes the bomb.
 */
#include "game/combat/weapons/bomb.h"

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/target.h"
#include "game/combat/weapons/strike.h"
#include "game/record/physics_layers.h"

namespace {
constexpr float kStrikeRay = 10;         // m along the velocity
constexpr float kSkipSpeed = 100;        // m/s: faster than this
constexpr float kSkipSinkRate = -25;     // m/s: and sinking slower than this, it skips
constexpr float kSkipKeep = 0.95f;       // of the horizontal speed, and twice of the vertical
}  // namespace

void Bomb::declare_fields(eng::Fields<Bomb>& f) {
  f.add("strength", &Bomb::strength);
  f.add("radius", &Bomb::radius).range(0, 1e4).units("m");
  f.add("duration", &Bomb::duration).range(0, 600).units("s");
  f.add("explosion", &Bomb::explosion);
  f.add("waterSplash", &Bomb::waterSplash);
  f.add("Bcollider", &Bomb::Bcollider).doc("the burst sphere: a trigger, disabled until the burst");
}

void Bomb::start() { FollowDrop(self.get(), transform()); }

void Bomb::fixed_update() {
  timecount += 1;
  if (timecount > kLifetime) scene().destroy(&game_object());
  if (state == BurstState::Burst) {
    if (eng::GameObject* fx = thisExplosion.get()) scene().destroy(fx, duration);
    scene().destroy(&game_object());
    return;
  }
  auto* rb = get_component<eng::Rigidbody>();
  const eng::Vec3 v = rb ? rb->velocity() : eng::Vec3{};
  auto& world = scene().system<eng::PhysicsWorld>();
  if (!world.raycast(transform().position(), v, kStrikeRay, Layers::WeaponMask, hit)) return;
  eng::GameObject* struck = hit.game_object;
  if (struck && struck->compare_tag("water")) {
    thisExplosion = SpawnEffect(scene(), waterSplash.get(), hit.point);
    vv = v;
    if (vv.magnitude() > kSkipSpeed && vv.y > kSkipSinkRate) {
      // Entering at (120, -20, 0) it leaves at (114, 18.05, 0). The body exists here, because
      // without one the speed is zero and the test above fails. State stays Flying, so the bomb
      // can strike again.
      rb->set_velocity({kSkipKeep * vv.x, -kSkipKeep * kSkipKeep * vv.y, kSkipKeep * vv.z});
      skips += 1;
      return;
    }
  } else {
    thisExplosion = SpawnEffect(scene(), explosion.get(), hit.point);
  }
  BurstAt(hit.point);
}

void Bomb::BurstAt(eng::Vec3 point) {
  if (auto* rb = get_component<eng::Rigidbody>()) {
    rb->set_velocity({});
    rb->set_use_gravity(false);  // it holds the strike point for the step the sphere is open
  }
  transform().set_position(point);
  if (eng::SphereCollider* sphere = Bcollider.get()) {
    // Size and position are set before the sphere is enabled, so it opens at the strike point with
    // this bomb's radius.
    sphere->set_radius(radius);
    sphere->set_enabled(true);
  }
  state = BurstState::Burst;
}

void Bomb::on_trigger_enter(eng::Collider& other) {
  if (state != BurstState::Burst) return;
  Target* t = TargetOfContact(other);
  if (!t || t == self.get()) return;
  for (eng::Ref<Target>& slot : targets) {
    if (slot.get() == t) return;  // a second collider of one it already hit
    // Slots fill from the front, so the first empty one shows the target is new. With all four
    // taken, a fifth target gets no damage.
    if (slot) continue;
    slot = t;
    damage = t;
    t->Hit(strength, self.get());
    return;
  }
}
