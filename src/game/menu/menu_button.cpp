/*
 * Passes widget and drag events on to the scene's menu controller. MenuButton adds its listeners
 * once, on awake, and each event then looks up the operation and the controller afresh.
 * MenuDragArea reports the pointer's position before it runs an operation, so the operation can
 * read where the drag is.
 */
#include "game/menu/menu_button.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/menu/menu_control.h"

void CallMenuOperation(eng::Scene& scene, const std::string& name, int arg, bool on) {
  if (name.empty()) return;
  const MenuOperation* op = FindMenuOperation(name);
  MenuControl* menu = scene.find_object_of_type<MenuControl>(true);
  if (op && menu) op->call(*menu, arg, on);
}

void MenuButton::declare_fields(eng::Fields<MenuButton>& f) {
  f.add("click", &MenuButton::click).doc("MenuControl operation on a click");
  f.add("toggle", &MenuButton::toggle).doc("operation taking a toggle's new state");
  f.add("value", &MenuButton::value).doc("operation run when a slider moves");
  f.add("arg", &MenuButton::arg).doc("the click operation's argument, for those that take one");
}

// Each widget kind is tested on its own, and the kinds absent from the object are skipped. The
// listeners read the name and argument when the event fires, so later changes to these fields
// count.
void MenuButton::awake() {
  if (auto* button = get_component<eng::Button>())
    button->on_click.add_listener([this] { CallMenuOperation(scene(), click.name, arg); });
  if (auto* t = get_component<eng::Toggle>())
    t->on_value_changed.add_listener([this](bool on) { CallMenuOperation(scene(), toggle.name, arg, on); });
  // The slider's new value is dropped here; an operation that needs it has to read the slider
  // itself.
  if (auto* slider = get_component<eng::Slider>())
    slider->on_value_changed.add_listener([this](float) { CallMenuOperation(scene(), value.name, arg); });
}

void MenuDragArea::declare_fields(eng::Fields<MenuDragArea>& f) {
  f.add("begin", &MenuDragArea::begin).doc("operation when a drag begins here");
  f.add("end", &MenuDragArea::end).doc("operation when it ends");
}

namespace {
// Only a press passes true for wentDown. The false from later moves does not erase it, since
// PointerAt keeps a press once reported.
void Report(eng::Scene& scene, const eng::PointerEvent& e, bool wentDown) {
  if (MenuControl* menu = scene.find_object_of_type<MenuControl>(true)) menu->PointerAt(e.position, wentDown);
}
}  // namespace

void MenuDragArea::on_pointer_down(const eng::PointerEvent& e) { Report(scene(), e, true); }

void MenuDragArea::on_begin_drag(const eng::PointerEvent& e) {
  Report(scene(), e, false);
  CallMenuOperation(scene(), begin.name);
}

void MenuDragArea::on_drag(const eng::PointerEvent& e) { Report(scene(), e, false); }

// The final position goes in first, so the end operation measures the whole drag.
void MenuDragArea::on_end_drag(const eng::PointerEvent& e) {
  Report(scene(), e, false);
  CallMenuOperation(scene(), end.name);
}
