#pragma once
// HudButton: binds the button on its object to the mission controller's operations by name, so
// that the flight panel, the pause panel and the end-of-flight panels are wired in content:
//
//   {"type": "HudButton", "press": "UIGunDown", "release": "UIGunUp"}
//   {"type": "HudButton", "click": "DialogButton", "dial": 1}
//
// click fires when a press is released over the button, press and release bracket the press
// (hold-to-fire). On a Slider instead of a Button, "value" names the operation that takes the
// new value (UIThrottle). The controller is the scene's GameControl, found on first use.
// Unknown names are reported once, when the object wakes, and do nothing.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class GameControl;

class HudButton : public eng::Behaviour {
 public:
  std::string click;
  std::string press;
  std::string release;
  std::string value;
  int dial = 0;  // the argument of DialogButton

  // True when name is empty or an operation a button can call.
  static bool KnownOperation(const std::string& name);
  // Calls the operation on gc (no-op for an empty or unknown name).
  static void Invoke(GameControl& gc, const std::string& name, int dial, float value);

  static void declare_fields(eng::Fields<HudButton>& f);

 protected:
  void awake() override;

 private:
  void Call(const std::string& name, float v);
  eng::Ref<GameControl> gc_;
};
