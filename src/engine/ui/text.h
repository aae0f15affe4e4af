#pragma once
// A label: a string with inline markup (see markup.h) laid out in its rectangle.
// "\n" in the string is a line break. Labels do not catch the pointer unless raycast_target
// is set, so a label over a button never eats its taps.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng {

class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  std::string font;  // family; empty: the default face
  float font_size = 14;
  float min_font_size = 0;  // shrinks down to this size when the text does not fit; 0: never
  int font_style = kFontRegular;  // 0 regular, 1 bold, 2 italic, 3 both
  float line_spacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal_overflow = HorizontalOverflow::Wrap;
  VerticalOverflow vertical_overflow = VerticalOverflow::Truncate;
  bool rich_text = true;

  // The layout for the current rectangle and screen scale (cached until something changes).
  const TextLayout& layout() const;
  // Unwrapped width, and height when wrapped at the current width; canvas units.
  float preferred_width() const { return preferred_size().x; }
  float preferred_height() const { return preferred_size().y; }
  Vec2 preferred_size() const override;

  void build(UiMesh& mesh, const UiDrawContext& ctx) const override;
  static void declare_fields(Fields<Text>& f);

 private:
  TextSettings settings(float pixel_scale) const;
  float current_pixel_scale() const;
  const TextLayout& layout_at(float pixel_scale) const;

  mutable std::string cached_text_;
  mutable TextSettings cached_settings_;
  mutable TextLayout cached_layout_;
  mutable bool cached_ = false;
  mutable std::string measured_text_;
  mutable TextSettings measured_settings_;
  mutable Vec2 measured_;
  mutable bool measured_valid_ = false;
};

}  // namespace eng
