#include "game/mission/hud/marker_style.h"

#include <array>

namespace hud {
namespace {

constexpr eng::Color kEnemy{1, 0.25f, 0.25f, 0.66f};
constexpr eng::Color kFriend{0.25f, 1, 0.25f, 0.66f};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};

struct TagStyle {
  std::string_view tag;
  MarkerStyle style;
};

// Enemies red, friends green, neutrals and waypoints yellow; markers a little see-through so
// that they never hide what they mark.
const std::array<TagStyle, 11> kStyles{{
    {"WP", {kYellow, false, false, kYellow, 0}},
    {"bombR", {{1, 0, 0, 0.66f}, false, false, kRed, 0}},
    {"Land", {kFriend, false, false, kGreen, 1}},
    {"AirR", {kEnemy, true, true, kRed, 2}},
    {"AirG", {kFriend, true, true, kGreen, 2}},
    {"ShipR", {kEnemy, true, true, kRed, 3}},
    {"ShipG", {kFriend, true, true, kGreen, 3}},
    {"ShipW", {kYellow, true, true, kYellow, 3}},
    {"DotR", {kEnemy, true, true, kRed, 4}},
    {"DotG", {kFriend, true, true, kGreen, 4}},
    {"DotW", {kYellow, true, true, kYellow, 4}},
}};

}  // namespace

std::optional<MarkerStyle> StyleForTag(std::string_view tag) {
  for (const TagStyle& s : kStyles)
    if (s.tag == tag) return s.style;
  return std::nullopt;
}

}  // namespace hud
