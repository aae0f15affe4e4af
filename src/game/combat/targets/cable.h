#pragma once
// Cable: an arresting wire across a carrier's deck. Not a target: its trigger volume (tagged
// "hook") is what catches an aircraft's tail hook (the aircraft's own rule), and the wire
// follows the hook while the aircraft is held: from the first touch of an aircraft with a hook
// until the aircraft is let go, `target` is its hook and `target_pos` the hook's place in the
// wire's own axes. Only one wire of a deck (the Cables under one parent) takes an aircraft.
// The wire's drawn mesh, whose middle is pulled along to `target_pos`, is its CableView's
// (scenery/).
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Target;

// What a wire needs of the aircraft whose hook it holds; the aircraft answers.
class ArrestorHook {
 public:
  // The tail hook's point, or null for an aircraft without one.
  virtual eng::Transform* HookPoint() const = 0;
  // The hook has caught a wire and the aircraft is being pulled to a stop.
  virtual bool HookHeld() const = 0;

 protected:
  ~ArrestorHook() = default;
};

class Cable : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;  // the held aircraft's hook, else none
  eng::Ref<Target> player;          // the aircraft that touched the wire
  eng::Vec3 target_pos;             // the hook in the wire's own axes (zero at rest)

  // Held by an aircraft right now.
  bool Engaged() const;
  // The hook's place in the wire's axes now, or zero at rest.
  eng::Vec3 HookInWire() const;

  void fixed_update() override;
  void on_trigger_enter(eng::Collider& other) override;
  static void declare_fields(eng::Fields<Cable>&) {}

 private:
  const ArrestorHook* Hook() const;
  bool HeldByAnotherWire(const Target& aircraft) const;
  void LetGo();
};
