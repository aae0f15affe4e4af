/*
 * Converts controls between the names a player reads and Binding values, one at a time and as a
 * whole JSON document. Loading works on a copy of the defaults: a list in the document replaces
 * the default one, controls of the wrong kind are filtered out, keys the document claims are
 * withdrawn from defaults elsewhere, and only then does the copy reach the caller. Problems come
 * in two grades: a wrong shape sets the error and abandons the load, while a single unusable entry
 * adds a warning and is dropped. Saving goes the other way, through binding_name.
 */
#include "engine/input/bindings.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace eng {

using Json = nlohmann::json;

namespace {

// The number written on save and the highest one accepted on load; a document without "format" is
// accepted too.
constexpr int kFormat = 1;

struct MouseName {
  const char* name;
  int button;
};
// Read in both directions: parse_key_binding matches these names exactly, case included, and
// binding_name finds them again by button number.
constexpr MouseName kMouseNames[] = {{"Mouse Left", SDL_BUTTON_LEFT},   {"Mouse Middle", SDL_BUTTON_MIDDLE},
                                     {"Mouse Right", SDL_BUTTON_RIGHT}, {"Mouse X1", SDL_BUTTON_X1},
                                     {"Mouse X2", SDL_BUTTON_X2}};

// "-name" / "+name" / "name" for axes.
std::string_view axis_prefix(std::string_view name, int8_t& sign, bool& half) {
  // "lefty" gives sign 1 over the whole travel, "-lefty" gives -1 over the whole travel, and
  // "+leftx" gives 1 with half set. A minus therefore reverses the axis; it does not choose the
  // negative half.
  sign = 1;
  half = false;
  if (!name.empty() && (name[0] == '-' || name[0] == '+')) {
    sign = name[0] == '-' ? -1 : 1;
    half = name[0] == '+';
    name.remove_prefix(1);
  }
  return name;
}

// The inverse of axis_prefix. Half matters only for a positive sign, since axis_prefix never sets
// it together with a minus.
std::string axis_sign(const Binding& b) { return b.sign < 0 ? "-" : (b.half ? "+" : ""); }

bool parse_index(std::string_view s, int32_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text has to be digits of a number from 0 to 255: "2x" stops before the end, and "-1"
  // and "256" are out of range.
  return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out < 256;
}

}  // namespace

std::optional<Binding> parse_key_binding(std::string_view name) {
  for (const MouseName& m : kMouseNames)
    if (name == m.name) return Binding{BindingKind::MouseButton, m.button};
  if (name.empty()) return std::nullopt;
  // SDL wants a terminated string, which a string_view does not promise.
  std::string n(name);
  SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
  if (k == SDLK_UNKNOWN) return std::nullopt;
  return Binding{BindingKind::Key, k};
}

std::optional<Binding> parse_pad_binding(std::string_view name) {
  // Both are set by axis_prefix on every path, so they need no initial value.
  int8_t sign;
  bool half;
  std::string bare(axis_prefix(name, sign, half));
  SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(bare.c_str());
  if (axis != SDL_CONTROLLER_AXIS_INVALID) return Binding{BindingKind::PadAxis, axis, sign, half};
  // axis_prefix shortens the name only when it took a sign off, so differing sizes reveal one.
  if (bare.size() != name.size()) return std::nullopt;  // a sign on a button
  SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(bare.c_str());
  if (button != SDL_CONTROLLER_BUTTON_INVALID) return Binding{BindingKind::PadButton, button};
  return std::nullopt;
}

std::optional<Binding> parse_joystick_binding(std::string_view name) {
  int8_t sign;
  bool half;
  std::string_view bare = axis_prefix(name, sign, half);
  int32_t index = 0;
  // "-axis 1" arrives as "axis 1" with sign -1 and yields index 1. On a short name substr(0, 5)
  // just returns what there is, and substr(5) runs only after five characters have matched.
  if (bare.substr(0, 5) == "axis " && parse_index(bare.substr(5), index))
    return Binding{BindingKind::JoyAxis, index, sign, half};
  // Equal sizes mean that no sign was removed, so "-button 0" is refused, as it is for pad
  // buttons.
  if (bare.size() == name.size() && bare.substr(0, 7) == "button " && parse_index(bare.substr(7), index))
    return Binding{BindingKind::JoyButton, index};
  return std::nullopt;
}

std::optional<Binding> parse_mouse_axis_binding(std::string_view name) {
  int8_t sign;
  bool half;
  std::string_view bare = axis_prefix(name, sign, half);
  if (bare == "x") return Binding{BindingKind::MouseAxis, kMouseAxisX, sign, half};
  if (bare == "y") return Binding{BindingKind::MouseAxis, kMouseAxisY, sign, half};
  return std::nullopt;
}

// Gives the text used both in the saved file and in warnings, with an axis's sign put back in
// front.
std::string binding_name(const Binding& b) {
  switch (b.kind) {
    case BindingKind::Key:
      return SDL_GetKeyName(b.code);
    case BindingKind::MouseButton:
      for (const MouseName& m : kMouseNames)
        if (m.button == b.code) return m.name;
      // A button outside the table still gets a name to show: code 7 reads "Mouse 7".
      return fmt::format("Mouse {}", b.code);
    case BindingKind::PadButton: {
      const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b.code));
      // SDL returns null for a value it has no name for, and a std::string cannot be built from
      // null.
      return n ? n : "";
    }
    case BindingKind::PadAxis: {
      const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(b.code));
      return axis_sign(b) + (n ? n : "");
    }
    case BindingKind::JoyAxis:
      return fmt::format("{}axis {}", axis_sign(b), b.code);
    case BindingKind::JoyButton:
      return fmt::format("button {}", b.code);
    case BindingKind::MouseAxis:
      return axis_sign(b) + (b.code == kMouseAxisX ? "x" : "y");
  }
  // Each enumerator returns above, so this is reached only by a value outside the enumeration.
  return "";
}

// Returns null for an unknown name. The pointer leads into the map and lasts only until the entry
// is erased or the map replaced. The maps compare with std::less<>, so a string_view is looked up
// without building a string.
const AxisBinding* Bindings::axis(std::string_view name) const {
  auto it = axes.find(name);
  return it == axes.end() ? nullptr : &it->second;
}

const ButtonBinding* Bindings::button(std::string_view name) const {
  auto it = buttons.find(name);
  return it == buttons.end() ? nullptr : &it->second;
}

namespace {

Json names(const std::vector<Binding>& list) {
  // Starting from an array makes an empty list come out as [] and not null. The two differ on
  // loading: [] unbinds the default controls, null is refused as not being a list.
  Json a = Json::array();
  for (const Binding& b : list) a.push_back(binding_name(b));
  return a;
}

// Reads one list of binding names; a missing key keeps the defaults.
class ListReader {
 public:
  ListReader(std::vector<std::string>& warnings, std::string& error) : warnings_(warnings), error_(error) {}

  // True means carry on, also when the key is missing; false means error_ has been set. The result
  // is gathered in a local list, so a failure half way leaves out as it was.
  bool read(const Json& obj, const char* key, const std::string& where, std::vector<Binding>& out,
            std::optional<Binding> (*parse)(std::string_view)) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) {
      error_ = fmt::format("{}.{} must be a list of names", where, key);
      return false;
    }
    std::vector<Binding> list;
    for (const Json& e : *it) {
      if (!e.is_string()) {
        error_ = fmt::format("{}.{} must be a list of names", where, key);
        return false;
      }
      std::string n = e.get<std::string>();
      std::optional<Binding> b = parse(n);
      // Unknown names are sorted out before the limit is tested, so they take up no place: one
      // unknown name followed by "A" and "B" still keeps both keys.
      if (!b) {
        warnings_.push_back(fmt::format("{}.{}: \"{}\" is not a control this list knows; skipped", where, key, n));
      } else if (list.size() == kBindingsPerDevice) {
        warnings_.push_back(fmt::format("{}.{}: at most {} bindings; \"{}\" skipped", where, key, kBindingsPerDevice, n));
      } else {
        list.push_back(*b);
      }
    }
    // The list replaces the default one and is not added to it, so an empty array leaves the
    // action without controls of this kind.
    out = std::move(list);
    return true;
  }

  // A value of the wrong type fails the load, but a number out of range only warns and leaves out
  // at its earlier value.
  bool number(const Json& obj, const char* key, const std::string& where, float lo, float hi, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) {
      error_ = fmt::format("{}.{} must be a number", where, key);
      return false;
    }
    double v = it->get<double>();
    // Compared as the float it becomes: 0.95 typed in the file is the bound 0.95f, not above it.
    float f = static_cast<float>(v);
    // Both bounds are allowed. With bounds 0.01 and 1000, a sensitivity of 5000 is reported and
    // the default of 3 stays.
    if (!(std::isfinite(v) && f >= lo && f <= hi))
      warnings_.push_back(fmt::format("{}.{}: {} is outside {}..{}; kept {}", where, key, v, lo, hi, out));
    else out = f;
    return true;
  }

 private:
  std::vector<std::string>& warnings_;
  std::string& error_;
};

// A float as the double nearest its shortest decimal form, so that the file shows 0.19 where
// the float widened as it is would print as 0.1899999976158142; it reads back as the same float.
double readable(float f) {
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, f);
  // Starting from the plain widened value keeps d usable should to_chars fail.
  double d = f;
  if (written.ec == std::errc()) std::from_chars(buf, written.ptr, d);  // not strtod: no locale
  // The short form is used only if it narrows back to exactly the same float; otherwise the
  // widened value is written.
  return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

// Writes into out as it goes, so a failure can leave it half changed. The caller passes part of
// its working copy and discards that copy on false.
bool read_mouse_stick(const Json& m, MouseStick& out, ListReader& r, std::string& error,
                      std::vector<std::string>& warnings) {
  const std::string where = "mouse_stick";
  if (!m.is_object()) {
    error = where + " must be an object";
    return false;
  }
  if (m.contains("enabled")) {
    if (!m["enabled"].is_boolean()) {
      error = where + ".enabled must be true or false";
      return false;
    }
    out.enabled = m["enabled"].get<bool>();
  }
  if (!r.number(m, "radius", where, 0.05f, 1.0f, out.radius) || !r.number(m, "dead_zone", where, 0.0f, 0.5f, out.dead_zone))
    return false;
  if (!m.contains("buttons")) return true;
  if (!m["buttons"].is_object()) {
    error = where + ".buttons must be an object";
    return false;
  }
  for (const auto& [name, list] : m["buttons"].items()) {
    // read() looks up a key in an object, so the list is wrapped in an object of one entry.
    // Messages then name the place as mouse_stick.buttons and the button.
    Json holder = {{name, list}};
    std::vector<Binding>& bound = out.buttons[name];
    if (!r.read(holder, name.c_str(), where + ".buttons", bound, parse_key_binding)) return false;
    const std::string& button = name;  // clang 14 cannot capture a structured binding
    // parse_key_binding takes keyboard keys as well as mouse buttons; the keys are weeded out
    // here.
    std::erase_if(bound, [&](const Binding& b) {
      bool bad = b.kind != BindingKind::MouseButton;
      if (bad) warnings.push_back(fmt::format("{}.buttons.{}: \"{}\" is not a mouse button; skipped", where, button, binding_name(b)));
      return bad;
    });
  }
  return true;
}

// The keys and mouse buttons of the actions the file names.
std::vector<Binding> keys_the_file_binds(const Json& j, const Bindings& result) {
  std::vector<Binding> taken;
  auto add = [&](const std::vector<Binding>& list) { taken.insert(taken.end(), list.begin(), list.end()); };
  if (j.contains("axes"))
    for (const auto& [name, a] : j["axes"].items()) {
      // at() relies on bindings_from_json having created an entry for each action in the document,
      // so this may run only after both sections have been read.
      const AxisBinding& ab = result.axes.at(name);
      // Only lists that are present count. An action for which the file sets just the sensitivity
      // claims no keys.
      if (a.contains("positive")) add(ab.positive);
      if (a.contains("negative")) add(ab.negative);
    }
  if (j.contains("buttons"))
    for (const auto& [name, b] : j["buttons"].items())
      if (b.contains("keys")) add(result.buttons.at(name).keys);
  return taken;
}

// A key the file gives to one action no longer works another action through the defaults.
void free_keys_for_the_file(const Json& j, const Bindings& defaults, Bindings& result) {
  const std::vector<Binding> taken = keys_the_file_binds(j, result);
  if (taken.empty()) return;
  // Tells whether the file spells out this very list, not merely the action.
  auto in_file = [&](const char* section, const std::string& name, const char* list) {
    return j.contains(section) && j[section].contains(name) && j[section][name].contains(list);
  };
  auto drop_taken = [&](std::vector<Binding>& list) {
    std::erase_if(list, [&](const Binding& b) { return std::find(taken.begin(), taken.end(), b) != taken.end(); });
  };
  // If the file puts Space on one action and the defaults have it on another that the file leaves
  // out, the second loses Space. Lists spelled out in the file are not touched, so a file may give
  // one key to two actions.
  for (auto& [name, ab] : result.axes) {
    if (!defaults.axis(name)) continue;  // new in the file: nothing of the defaults to free
    if (!in_file("axes", name, "positive")) drop_taken(ab.positive);
    if (!in_file("axes", name, "negative")) drop_taken(ab.negative);
  }
  // Only keys and mouse buttons are freed; the pad and joystick lists keep their defaults.
  for (auto& [name, bb] : result.buttons)
    if (defaults.button(name) && !in_file("buttons", name, "keys")) drop_taken(bb.keys);
}

}  // namespace

Json bindings_to_json(const Bindings& b) {
  Json j;
  j["format"] = kFormat;
  // Without any axes this is saved as {}; null would be refused on loading.
  Json& axes = j["axes"] = Json::object();
  for (const auto& [name, a] : b.axes) {
    axes[name] = {{"positive", names(a.positive)},
                  {"negative", names(a.negative)},
                  {"pad", names(a.pad)},
                  {"joystick", names(a.joystick)},
                  {"mouse", names(a.mouse)},
                  {"sensitivity", readable(a.sensitivity)},
                  {"gravity", readable(a.gravity)},
                  {"dead_zone", readable(a.dead_zone)},
                  {"snap", a.snap}};
  }
  Json& buttons = j["buttons"] = Json::object();
  for (const auto& [name, bb] : b.buttons)
    buttons[name] = {{"keys", names(bb.keys)}, {"pad", names(bb.pad)}, {"joystick", names(bb.joystick)}};
  Json mouse_buttons = Json::object();
  for (const auto& [name, list] : b.mouse_stick.buttons) mouse_buttons[name] = names(list);
  j["mouse_stick"] = {{"enabled", b.mouse_stick.enabled},
                      {"radius", readable(b.mouse_stick.radius)},
                      {"dead_zone", readable(b.mouse_stick.dead_zone)},
                      {"buttons", mouse_buttons}};
  return j;
}

// On entry out holds the defaults, on success the merged result. Warnings gathered before a
// failure stay in the caller's list.
bool bindings_from_json(const Json& j, Bindings& out, std::string& error, std::vector<std::string>& warnings) {
  if (!j.is_object()) {
    error = "the file must hold one JSON object";
    return false;
  }
  if (j.contains("format") && (!j["format"].is_number_integer() || j["format"].get<int>() > kFormat)) {
    error = fmt::format("\"format\" must be at most {} (a newer game wrote this file?)", kFormat);
    return false;
  }
  // All changes go into this copy, which keeps out untouched on failure and keeps the defaults at
  // hand for free_keys_for_the_file.
  Bindings result = out;
  ListReader r(warnings, error);
  if (j.contains("axes")) {
    if (!j["axes"].is_object()) {
      error = "\"axes\" must be an object";
      return false;
    }
    for (const auto& [name, a] : j["axes"].items()) {
      std::string where = "axes." + name;
      if (!a.is_object()) {
        error = where + " must be an object";
        return false;
      }
      // A known action starts from its defaults. An unknown one is created here with AxisBinding's
      // own values, such as a dead zone of 0.19.
      AxisBinding& ab = result.axes[name];
      // The chain stops at the first failure, whose message the reader has already stored in
      // error.
      if (!r.read(a, "positive", where, ab.positive, parse_key_binding) ||
          !r.read(a, "negative", where, ab.negative, parse_key_binding) ||
          !r.read(a, "pad", where, ab.pad, parse_pad_binding) ||
          !r.read(a, "joystick", where, ab.joystick, parse_joystick_binding) ||
          !r.read(a, "mouse", where, ab.mouse, parse_mouse_axis_binding) ||
          !r.number(a, "sensitivity", where, 0.01f, 1000.0f, ab.sensitivity) ||
          !r.number(a, "gravity", where, 0.0f, 1000.0f, ab.gravity) ||
          !r.number(a, "dead_zone", where, 0.0f, 0.95f, ab.dead_zone))
        return false;
      if (a.contains("snap")) {
        if (!a["snap"].is_boolean()) {
          error = where + ".snap must be true or false";
          return false;
        }
        ab.snap = a["snap"].get<bool>();
      }
      // Pad and joystick lists take axes only.
      for (auto* list : {&ab.pad, &ab.joystick}) {
        // parse_pad_binding and parse_joystick_binding accept axes and buttons alike, so a pad "a"
        // gets this far and has to be removed.
        std::erase_if(*list, [&](const Binding& b) {
          bool bad = b.kind != BindingKind::PadAxis && b.kind != BindingKind::JoyAxis;
          if (bad) warnings.push_back(fmt::format("{}: \"{}\" is a button, not an axis; skipped", where, binding_name(b)));
          return bad;
        });
      }
    }
  }
  if (j.contains("buttons")) {
    if (!j["buttons"].is_object()) {
      error = "\"buttons\" must be an object";
      return false;
    }
    for (const auto& [name, b] : j["buttons"].items()) {
      std::string where = "buttons." + name;
      if (!b.is_object()) {
        error = where + " must be an object";
        return false;
      }
      ButtonBinding& bb = result.buttons[name];
      if (!r.read(b, "keys", where, bb.keys, parse_key_binding) || !r.read(b, "pad", where, bb.pad, parse_pad_binding) ||
          !r.read(b, "joystick", where, bb.joystick, parse_joystick_binding))
        return false;
      // Only the joystick list is filtered. A pad axis such as "righttrigger" is a valid entry for
      // a button, since it counts as pressed when pushed past half way.
      std::erase_if(bb.joystick, [&](const Binding& x) {
        bool bad = x.kind != BindingKind::JoyButton;
        if (bad) warnings.push_back(fmt::format("{}: \"{}\" is an axis, not a button; skipped", where, binding_name(x)));
        return bad;
      });
    }
  }
  if (j.contains("mouse_stick") && !read_mouse_stick(j["mouse_stick"], result.mouse_stick, r, error, warnings))
    return false;
  // Has to run after all sections are read and before out is overwritten, because out still
  // supplies the defaults to compare with.
  free_keys_for_the_file(j, out, result);
  out = std::move(result);
  return true;
}

}  // namespace eng
