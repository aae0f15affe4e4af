#pragma once
// The desktop's own player settings, kept in the key-value store beside the menu's
// ("ControlMode", "InvertY") so that the settings screen can toggle them:
//   "MouseFlight"  1: the mouse is the stick (the bindings file's mouse_stick), 0: it only points;
//                  unset: as the bindings file's "mouse_stick": {"enabled": ...} says
//   "TouchLayout"  1: the on-screen controls show on a desktop as on a phone; unset or 0: they
//                  stay hidden until the player touches the screen
namespace DesktopSetting {
inline constexpr char MouseFlight[] = "MouseFlight";
inline constexpr char TouchLayout[] = "TouchLayout";
}  // namespace DesktopSetting

// What the player chose, read from the store (false without one, or without the key and with
// the bindings' mouse stick off).
bool MouseFlightChosen();
bool TouchLayoutChosen();
// Store the choice (the in-flight key that switches mouse flight and the settings screen).
// False when the store refused it.
bool ChooseMouseFlight(bool on);
bool ChooseTouchLayout(bool on);
