/*
 * Passes a pointer click on to on_click while the button is interactable, active and enabled.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::on_pointer_click(const PointerEvent&) {
  if (is_interactable() && is_active_and_enabled()) on_click.invoke();
}

}  // namespace eng
