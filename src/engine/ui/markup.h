#pragma once
// Inline markup of screen texts: <b>bold</b>, <i>italic</i>, <color=red>, <color=#FF0000>,
// <color=#FF0000C0>, <size=80> (canvas units), each closed by its </tag>, nested freely.
// A tag left open runs to the end of the text. Anything else that looks like a tag (an unknown
// name, a bad value, a closing tag with nothing open, a '<' without '>') is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace eng {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // replaces the label's colour (its alpha still fades the text)
  std::optional<float> size;   // replaces the label's font size
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;  // UTF-8
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// Splits a text into runs of one style each; adjacent runs always differ in style.
std::vector<TextRun> parse_markup(std::string_view text);
// Named colours (red, green, blue, white, black, yellow, cyan, magenta, grey, orange, brown,
// and the rest of the usual list) and #RRGGBB / #RRGGBBAA / #RGB / #RGBA.
bool parse_markup_color(std::string_view value, Color& out);

}  // namespace eng
