/*
 * Turns operation names held as strings into calls on the mission controller. A table maps each
 * name to a lambda. awake() checks the four configured names against it and subscribes to the
 * Button and Slider on the same object; from then on a UI event passes through Call(), which finds
 * the controller, and Invoke(), which looks up the name and runs its lambda.
 */
#include "game/mission/hud/hud_button.h"

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/mission/game_control.h"

namespace {

using Operation = std::function<void(GameControl&, int dial, float value)>;

// All entries share one signature, so each lambda drops the arguments its operation does not take:
// UIThrottle uses the value, DialogButton the dial, the others neither.
const std::map<std::string, Operation, std::less<>>& Operations() {
  static const std::map<std::string, Operation, std::less<>> ops{
      {"UICamera", [](GameControl& g, int, float) { g.UICamera(); }},
      {"UIThrottle", [](GameControl& g, int, float v) { g.UIThrottle(v); }},
      {"UISwitch", [](GameControl& g, int, float) { g.UISwitch(); }},
      {"UIGunDown", [](GameControl& g, int, float) { g.UIGunDown(); }},
      {"UIGunUp", [](GameControl& g, int, float) { g.UIGunUp(); }},
      {"UIBomb", [](GameControl& g, int, float) { g.UIBomb(); }},
      {"UIGear", [](GameControl& g, int, float) { g.UIGear(); }},
      {"UICalibrate", [](GameControl& g, int, float) { g.UICalibrate(); }},
      {"UIFinish", [](GameControl& g, int, float) { g.UIFinish(); }},
      {"UIReplay", [](GameControl& g, int, float) { g.UIReplay(); }},
      {"UIRetry", [](GameControl& g, int, float) { g.UIRetry(); }},
      {"DialogButton", [](GameControl& g, int d, float) { g.DialogButton(d); }},
      {"PauseGame", [](GameControl& g, int, float) { g.PauseGame(); }},
      {"ResumeGame", [](GameControl& g, int, float) { g.ResumeGame(); }},
      {"PauseTime", [](GameControl& g, int, float) { g.PauseTime(); }},
      {"AbortGame", [](GameControl& g, int, float) { g.AbortGame(); }},
      {"ButtonCancel", [](GameControl& g, int, float) { g.ButtonCancel(); }},
      {"ButtonRefill", [](GameControl& g, int, float) { g.ButtonRefill(); }},
      {"ShowRewardedAd", [](GameControl& g, int, float) { g.ShowRewardedAd(); }},
      {"DialogNoFill", [](GameControl& g, int, float) { g.DialogNoFill(); }},
      {"DialogFill", [](GameControl& g, int, float) { g.DialogFill(); }},
  };
  return ops;
}

}  // namespace

// Empty counts as known because it marks an unbound event, which keeps awake() from warning about
// fields left blank.
bool HudButton::KnownOperation(const std::string& name) { return name.empty() || Operations().contains(name); }

void HudButton::Invoke(GameControl& gc, const std::string& name, int dialArg, float v) {
  if (name.empty()) return;
  auto it = Operations().find(name);
  if (it != Operations().end()) it->second(gc, dialArg, v);
}

void HudButton::declare_fields(eng::Fields<HudButton>& f) {
  f.add("click", &HudButton::click).doc("GameControl operation on a click");
  f.add("press", &HudButton::press).doc("GameControl operation when a press begins");
  f.add("release", &HudButton::release).doc("GameControl operation when the press ends");
  f.add("value", &HudButton::value).doc("on a slider: the operation that takes its value");
  f.add("dial", &HudButton::dial).doc("DialogButton's argument");
}

void HudButton::awake() {
  // A bad name only logs; the listeners below are attached regardless, and Invoke() finds no entry
  // for it later.
  for (const std::string* name : {&click, &press, &release, &value})
    if (!KnownOperation(*name))
      eng::log_warn("HudButton on \"{}\": \"{}\" is not an operation of GameControl", game_object().name, *name);
  if (auto* button = game_object().get_component<eng::Button>()) {
    // The field is read when the event fires, so a name changed after awake() takes effect, though
    // without the check above.
    button->on_click.add_listener([this] { Call(click, 0); });
    button->on_press.add_listener([this] { Call(press, 0); });
    button->on_release.add_listener([this] { Call(release, 0); });
  }
  // Not an alternative to the Button branch: an object with both components gets both sets of
  // listeners.
  if (auto* slider = game_object().get_component<eng::Slider>())
    slider->on_value_changed.add_listener([this](float v) { Call(value, v); });
}

void HudButton::Call(const std::string& name, float v) {
  // Leaves before the scene search, so an unbound event costs nothing.
  if (name.empty()) return;
  // The result is cached in gc_; if no controller is found, the next bound event searches again.
  if (!gc_) gc_ = scene().find_object_of_type<GameControl>(true);
  if (GameControl* gc = gc_.get()) Invoke(*gc, name, dial, v);
}
