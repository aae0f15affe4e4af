#pragma once
// A push button. on_click fires when a press is released over the button (not when the press
// turned into a drag, nor while it is not interactable); on_press and on_release bracket the
// press itself, for hold-to-fire buttons.
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
 public:
  Signal<> on_click;
  Signal<> on_press;
  Signal<> on_release;  // also when the button is hidden or disabled while held

  void on_pointer_click(const PointerEvent& e) override;
  static void declare_fields(Fields<Button>& f) { Selectable::declare_fields(f); }

 protected:
  void press_began(const PointerEvent&) override { on_press.invoke(); }
  void press_ended(const PointerEvent&) override { on_release.invoke(); }
};

}  // namespace eng
