/*
 * Replaces the base destruction with a slow collapse. Explode() swaps the models and frees the
 * body once; from then on fixed_update() follows the wreck's height, first adding water drag and
 * then freezing it. The base Explode() is not called, so its removal after 20 s does not apply
 * here.
 */
#include "game/combat/targets/bridge.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {
constexpr float kHop = 0.5f;        // m/s upward as the span gives way
constexpr float kTip = 0.05f;       // rad/s about its forward axis
constexpr float kWaterDrag = 3;
constexpr float kWaterAngularDrag = 0.5f;
}  // namespace

void Bridge::Explode() {
  blood = 0;
  isDead = true;
  explosions += 1;
  SpawnDestructionEffects();
  if (eng::Transform* l = live.get()) l->game_object().set_active(false);
  if (eng::Transform* d = dead.get()) d->game_object().set_active(true);
  if (auto* rb = get_component<eng::Rigidbody>()) {
    rb->set_is_kinematic(false);
    scene().system<eng::PhysicsWorld>().sync();  // a dynamic body now, so it takes the velocities
    rb->set_velocity({0, kHop, 0});
    rb->set_angular_velocity(transform().forward() * kTip);
  }
  if (type != TargetType::Player) SetEnemyBar(0);
}

void Bridge::fixed_update() {
  if (!isDead) return;
  auto* rb = get_component<eng::Rigidbody>();
  const float height = transform().position().y;
  // isWater latches, so the drags are set once: at a height of 4.9 they go on, and at 1.9 the body
  // turns kinematic.
  if (!isWater && height < kWaterHeight) {
    isWater = true;
    if (rb) {
      rb->set_drag(kWaterDrag);
      rb->set_angular_drag(kWaterAngularDrag);
    }
  }
  if (height < kSettleHeight && rb && !rb->is_kinematic()) rb->set_is_kinematic(true);
}
