#pragma once
// How each kind of marked object looks on screen and on the radar, by its tag.
#include <optional>
#include <string_view>

#include "engine/math/vec.h"

namespace hud {

struct MarkerStyle {
  eng::Color marker;     // the screen marker's colour
  bool tintBar = false;  // the health bar's fill (child 1) takes the marker colour too
  bool keepBar = false;  // false: the health bar (children 0 and 1) is hidden for good
  eng::Color blip;       // the radar blip's colour
  int blipSprite = 0;    // index into radar_sprites
};

inline constexpr eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// The style of a tag; none for tags the display does not know (the templates' looks stay).
std::optional<MarkerStyle> StyleForTag(std::string_view tag);

}  // namespace hud
