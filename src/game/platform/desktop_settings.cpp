/*
 * Reads and writes two desktop control choices as 0 or 1 in the key-value store; a stored value
 * other than 1 reads as off.
 */
#include "game/platform/desktop_settings.h"

#include "engine/input/input.h"
#include "engine/storage/kv_store.h"

// Until the player has chosen, the input bindings decide.
bool MouseFlightChosen() {
  const int fromBindings = eng::input().bindings().mouse_stick.enabled ? 1 : 0;
  return eng::key_value_store().get_int(DesktopSetting::MouseFlight, fromBindings) == 1;
}

bool TouchLayoutChosen() { return eng::key_value_store().get_int(DesktopSetting::TouchLayout, 0) == 1; }

bool ChooseMouseFlight(bool on) { return eng::key_value_store().set_int(DesktopSetting::MouseFlight, on ? 1 : 0); }

bool ChooseTouchLayout(bool on) { return eng::key_value_store().set_int(DesktopSetting::TouchLayout, on ? 1 : 0); }
