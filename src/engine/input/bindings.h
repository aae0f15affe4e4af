#pragma once
// What drives each named axis and button: keys and mouse buttons, game-pad controls and the raw
// axes and buttons of joysticks that are not game pads (flight sticks, throttles, pedals).
// Each action takes up to two bindings per kind of device. The engine binds nothing by itself:
// the game's default map is content (assets/input/bindings.json, in the bindings file's form),
// which the app reads at start-up and hands over; docs/input.md lists it.
//
// Bindings are written by name, as the player reads them in the bindings file:
//   keys       SDL key names ("Space", "Left Ctrl", "A", "PageUp") and "Mouse Left", "Mouse Right",
//              "Mouse Middle", "Mouse X1", "Mouse X2"
//   pad        SDL game-controller names: buttons ("a", "leftshoulder", "start") and axes
//              ("leftx", "righttrigger"); "-lefty" reads an axis reversed, "+leftx" only its
//              positive half
//   joystick   "axis 2", "-axis 1", "button 0" (indices as SDL numbers them)
//   mouse      "x", "y" (the pointer's offset from the window's centre; "-y" reversed), read
//              only while the mouse stick is on
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class BindingKind : uint8_t { Key, MouseButton, PadButton, PadAxis, JoyAxis, JoyButton, MouseAxis };

// MouseAxis codes.
inline constexpr int32_t kMouseAxisX = 0;  // + right
inline constexpr int32_t kMouseAxisY = 1;  // + up

struct Binding {
  BindingKind kind = BindingKind::Key;
  int32_t code = 0;   // SDL keycode, mouse button (1 left .. 5 X2), SDL pad button or axis, joystick index, mouse axis
  int8_t sign = 1;    // axes: -1 reads the axis reversed
  bool half = false;  // axes: only the half the sign points to
  bool operator==(const Binding&) const = default;
};

inline constexpr size_t kBindingsPerDevice = 2;

struct AxisBinding {
  std::vector<Binding> positive;  // keys and mouse buttons pushing towards +1
  std::vector<Binding> negative;  // ... towards -1
  std::vector<Binding> pad;       // pad axes
  std::vector<Binding> joystick;  // joystick axes
  std::vector<Binding> mouse;     // mouse axes, while the mouse stick is on
  float sensitivity = 3.0f;       // keys: units per second towards the pressed value
  float gravity = 3.0f;           // keys: units per second back to 0 once released
  float dead_zone = 0.19f;        // analog axes: this much of the travel around the centre reads 0
  bool snap = true;               // keys: reversing the direction jumps through 0 at once
};

struct ButtonBinding {
  std::vector<Binding> keys;      // keys and mouse buttons
  std::vector<Binding> pad;       // pad buttons, or pad axes pushed past half way
  std::vector<Binding> joystick;  // joystick buttons
};

// The mouse as a centred stick: while it is on, the pointer's offset from the window's centre
// drives the axes that list a mouse axis, and the mouse buttons listed here press their named
// buttons (off, the mouse only points and clicks).
struct MouseStick {
  bool enabled = false;
  float radius = 0.35f;     // the offset of full deflection, in halves of the window's shorter side
  float dead_zone = 0.05f;  // this much of the radius around the centre reads 0
  std::map<std::string, std::vector<Binding>, std::less<>> buttons;  // mouse buttons by named button
};

struct Bindings {
  std::map<std::string, AxisBinding, std::less<>> axes;
  std::map<std::string, ButtonBinding, std::less<>> buttons;
  MouseStick mouse_stick;

  const AxisBinding* axis(std::string_view name) const;
  const ButtonBinding* button(std::string_view name) const;
};

// Parsing and naming single bindings; nullopt for a name that is no known control.
std::optional<Binding> parse_key_binding(std::string_view name);
std::optional<Binding> parse_pad_binding(std::string_view name);
std::optional<Binding> parse_joystick_binding(std::string_view name);
std::optional<Binding> parse_mouse_axis_binding(std::string_view name);
std::string binding_name(const Binding& b);

// The bindings file's JSON form.
nlohmann::json bindings_to_json(const Bindings& b);
// Reads the JSON form over the defaults: actions or settings the file leaves out keep their
// defaults, except that a key or mouse button the file gives to an action is taken from the
// defaults of the actions it leaves out (a file from before an action existed keeps its keys
// doing what they did). Entries naming no known control, or more than two of a kind, are
// skipped with a warning. False (and out untouched) when the document does not have the
// expected shape.
bool bindings_from_json(const nlohmann::json& j, Bindings& out, std::string& error,
                        std::vector<std::string>& warnings);

}  // namespace eng
