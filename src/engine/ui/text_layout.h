#pragma once
// Lays a text out in a rectangle: markup runs, line breaks ("\n"), word wrap (line_break.h:
// at spaces, and between Chinese and Japanese characters, which have none), shrinking to fit,
// alignment, line spacing and vertical truncation.
// Layout happens at the screen's pixel size (pixel_scale), so glyph positions land on whole
// pixels and text stays sharp; results are given back in canvas units.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/rect.h"

namespace eng {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

struct TextSettings {
  std::string font;            // family; empty: the default
  float font_size = 14;        // canvas units
  // A text that does not fit its rectangle at font_size shrinks, down to this size, before it
  // wraps mid-word, runs past an edge or is cut off. 0: never shrinks.
  float min_font_size = 0;
  int style = kFontRegular;    // the whole text's bold and italic, added to the markup's
  float line_spacing = 1;      // times the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal_overflow = HorizontalOverflow::Wrap;
  VerticalOverflow vertical_overflow = VerticalOverflow::Truncate;
  bool rich_text = true;       // read markup tags; false shows them as written
  Vec2 extents;                // the rectangle's size, canvas units
  float pixel_scale = 1;       // window pixels per canvas unit
  bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
  Rect rect;   // canvas units from the rectangle's lower left corner
  Rect uv;
  const UiTexture* page = nullptr;
  bool has_color = false;  // a colour tag applies
  Color color;
  size_t source = 0;       // index of the code point in the text without its tags
};

struct TextLine {
  size_t first = 0, count = 0;  // code points of the text without tags (trailing spaces included)
  float width = 0;              // canvas units, trailing spaces excluded
  float top = 0;                // from the rectangle's top, canvas units
  float height = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;  // the lines shown
  size_t total_lines = 0;       // including lines cut off by truncation
  float width = 0;              // widest line shown, canvas units
  float height = 0;             // of the lines shown
  bool truncated = false;    // lines with something to show were cut off
  bool split_words = false;  // a word too long for a line was broken between its characters
  float font_scale = 1;      // the sizes used over the settings' (below 1: shrunk to fit)
};

TextLayout layout_text(std::string_view text, const TextSettings& settings, FontLibrary& fonts = FontLibrary::global());
// Width of the text without wrapping and its height wrapped at the settings' width.
Vec2 measure_text(std::string_view text, const TextSettings& settings, FontLibrary& fonts = FontLibrary::global());

}  // namespace eng
