/*
 * Keeps one wire's hold on one aircraft. A trigger contact stores the aircraft and its hook, and
 * each fixed step then either refreshes the hook's place in the wire's axes or, once the aircraft
 * no longer reports its hook held, clears the hold.
 */
#include "game/combat/targets/cable.h"

#include "engine/core/game_object.h"
#include "game/combat/targets/target.h"
#include "game/combat/weapons/strike.h"

const ArrestorHook* Cable::Hook() const { return dynamic_cast<const ArrestorHook*>(player.get()); }

bool Cable::Engaged() const {
  const ArrestorHook* h = Hook();
  return target && h && h->HookHeld();
}

eng::Vec3 Cable::HookInWire() const {
  const eng::Transform* hook = target.get();
  return Engaged() && hook ? transform().inverse_transform_point(hook->position()) : eng::Vec3{};
}

void Cable::LetGo() {
  target = nullptr;
  player = nullptr;
  target_pos = {};
}

bool Cable::HeldByAnotherWire(const Target& aircraft) const {
  // Sibling wires are found through the parent, so a wire without one sees no other holder.
  const eng::Transform* deck = transform().parent();
  if (!deck) return false;
  for (const eng::Transform* child : deck->children()) {
    const Cable* other = child->game_object().get_component<Cable>();
    if (other && other != this && other->player.get() == &aircraft && other->target) return true;
  }
  return false;
}

void Cable::on_trigger_enter(eng::Collider& other) {
  Target* aircraft = TargetOfContact(other);
  const auto* hook = dynamic_cast<const ArrestorHook*>(aircraft);
  // A null hook ends this test before the aircraft is dereferenced, which covers a contact with no
  // Target.
  if (!hook || !hook->HookPoint() || target || HeldByAnotherWire(*aircraft)) return;
  player = aircraft;
  target = hook->HookPoint();
}

void Cable::fixed_update() {
  if (!target) return;
  // The touch alone does not keep the hold: HookHeld() must be true by this step or the wire is
  // freed.
  if (!Engaged()) {
    LetGo();
    return;
  }
  target_pos = HookInWire();
}
