#pragma once
// Small helpers for the controller's widgets: every widget reference may be unset (a scene
// without that panel), so each helper does nothing then. Also the rich-text colours and the
// number formats the flight's labels use.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/text/number_format.h"

namespace widgets {

inline constexpr char kWhite[] = "<color=#FFFFFFC0>";
inline constexpr char kRed[] = "<color=#FF0000C0>";
inline constexpr char kGreen[] = "<color=#00FF00C0>";
inline constexpr char kClose[] = "</color>";

inline void SetText(eng::Text* label, const std::string& text) {
  if (label) label->text = text;
}

// Shows or hides a widget's object (an object reference, or any component's object).
template <class T>
void Show(T* widget, bool on) {
  if (!widget) return;
  if constexpr (std::is_same_v<T, eng::GameObject>) widget->set_active(on);
  else widget->game_object().set_active(on);
}

template <class T>
bool Shown(T* widget) {
  if (!widget) return false;
  if constexpr (std::is_same_v<T, eng::GameObject>) return widget->active_self();
  else return widget->game_object().active_self();
}

// The number formats "#,##0" and "#,##0.0" (game/text/number_format.h).
using ::FormatCount;
using ::FormatTenths;
// Every backslash-n pair of a script line becomes a line break.
std::string Expand(const std::string& line);

}  // namespace widgets
