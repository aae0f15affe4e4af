#pragma once
// Behaviours of the engine's sample scene that write what they see into the run report, so a
// headless run (propwash --headless --scene sample --max-steps 500 --report -) shows that
// bodies fall and land, wheels roll and brake, and triggers fire.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace app {

// On a body: the step and speed of its first contact, and its latest position and speed.
class LandingProbe : public eng::Behaviour {
 public:
  std::string label = "body";
  static void declare_fields(eng::Fields<LandingProbe>& f);
  void on_collision_enter(const eng::Collision& c) override;
  void fixed_update() override;

 private:
  bool landed_ = false;
};

// On a wheeled body: pushes it with motor torque, brakes from a given step, and reports the
// step at which it stands still.
class BrakeProbe : public eng::Behaviour {
 public:
  std::string label = "cart";
  int brake_from_step = 150;
  float motor_torque = 60;
  float brake_torque = 400;
  static void declare_fields(eng::Fields<BrakeProbe>& f);
  void fixed_update() override;

 private:
  bool stopped_ = false;
};

// On a trigger volume: every enter and exit, with the step and the other object's name.
class TriggerProbe : public eng::Behaviour {
 public:
  std::string label = "gate";
  static void declare_fields(eng::Fields<TriggerProbe>& f);
  void on_trigger_enter(eng::Collider& other) override;
  void on_trigger_exit(eng::Collider& other) override;
};

// Turns its object about its own forward axis (a propeller).
class Spin : public eng::Behaviour {
 public:
  float degrees_per_second = 1500;
  static void declare_fields(eng::Fields<Spin>& f);
  void update() override;
};

// Counts the clicks of a button into a label: the sample's proof that the interface answers.
class ClickCounter : public eng::Behaviour {
 public:
  // Typed, so that {"ref": "Interface/Button"} picks the object's first Button (not its
  // RectTransform) and a reference to an object without one fails to load with a message.
  eng::Ref<eng::Button> button;
  eng::Ref<eng::Text> label;
  std::string format = "Clicked <b>{}</b> times";
  int clicks = 0;
  static void declare_fields(eng::Fields<ClickCounter>& f);
  void start() override;
};

void register_sample_components(eng::TypeRegistry& registry);

}  // namespace app
