/*
 * Turns a label's string and fields into glyph quads on a UI mesh. Drawing and size queries both
 * gather the fields into one settings value, which together with the string is the key to two
 * single-entry caches, one for placed glyphs and one for the measured size. Nothing is invalidated
 * by hand: a changed field, rectangle or pixel scale makes the comparison fail on the next call.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace eng {

void Text::declare_fields(Fields<Text>& f) {
  Graphic::declare_fields(f);
  f.add("text", &Text::text).doc("with markup: <b>, <i>, <color=...>, <size=...>");
  f.add("font", &Text::font).doc("font family; empty for the default");
  f.add("font_size", &Text::font_size).range(1, 512).units("canvas units");
  f.add("min_font_size", &Text::min_font_size).range(0, 512).units("canvas units")
      .doc("shrinks the text down to this size when it does not fit its rectangle; 0 never shrinks");
  f.add("font_style", &Text::font_style).range(0, 3).doc("0 regular, 1 bold, 2 italic, 3 bold italic");
  f.add("line_spacing", &Text::line_spacing).range(0, 10);
  f.add("alignment", &Text::alignment).range(0, 8)
      .doc("0-2 upper left/centre/right, 3-5 middle, 6-8 lower");
  f.add("horizontal_overflow", &Text::horizontal_overflow).range(0, 1).doc("0 wrap, 1 overflow");
  f.add("vertical_overflow", &Text::vertical_overflow).range(0, 1).doc("0 truncate, 1 overflow");
  f.add("rich_text", &Text::rich_text);
}

float Text::current_pixel_scale() const {
  const Mat4& m = transform().local_to_world();
  // Both components are needed to keep the length under rotation: a scale of 2 turned a quarter
  // gives (-2, 0), still 2. A collapsed transform falls back to 1.
  float s = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5]);
  return s > 1e-6f ? s : 1.0f;
}

TextSettings Text::settings(float pixel_scale) const {
  TextSettings s;
  s.font = font;
  s.font_size = font_size;
  s.min_font_size = min_font_size;
  s.style = font_style & 3;
  s.line_spacing = line_spacing;
  s.alignment = alignment;
  s.horizontal_overflow = horizontal_overflow;
  s.vertical_overflow = vertical_overflow;
  s.rich_text = rich_text;
  RectTransform* rt = rect_transform();
  // Without a rectangle the extents are zero, which also rules out shrinking to fit.
  s.extents = rt ? rt->rect().size() : Vec2{};
  s.pixel_scale = pixel_scale;
  return s;
}

const TextLayout& Text::layout() const { return layout_at(current_pixel_scale()); }

const TextLayout& Text::layout_at(float pixel_scale) const {
  TextSettings s = settings(pixel_scale);
  // The returned reference is to the one cached layout, so a later call at another pixel scale
  // overwrites what it refers to.
  if (!cached_ || s != cached_settings_ || text != cached_text_) {
    cached_layout_ = layout_text(text, s);
    cached_settings_ = s;
    cached_text_ = text;
    cached_ = true;
  }
  return cached_layout_;
}

Vec2 Text::preferred_size() const {
  TextSettings s = settings(current_pixel_scale());
  if (!measured_valid_ || s != measured_settings_ || text != measured_text_) {
    measured_ = measure_text(text, s);
    measured_settings_ = s;
    measured_text_ = text;
    measured_valid_ = true;
  }
  return measured_;
}

void Text::build(UiMesh& mesh, const UiDrawContext& ctx) const {
  Color base = final_color(ctx);
  if (base.a <= 0 || text.empty()) return;
  const TextLayout& l = layout_at(ctx.pixel_scale);
  RectTransform* rt = rect_transform();
  if (!rt) return;
  Rect r = rt->rect();
  const Mat4& m = ctx.to_screen;
  // Unrotated labels snap to whole pixels, where the glyphs were drawn.
  bool upright = std::fabs(m.m[1]) < 1e-6f && std::fabs(m.m[4]) < 1e-6f;
  for (const PlacedGlyph& g : l.glyphs) {
    Color c = base;
    if (g.has_color) {
      // A markup colour replaces the label's own but takes its alpha from the base, so a fading
      // label fades its coloured words too.
      c = g.color * tint();
      c.a = g.color.a * base.a;
    }
    Vec2 p0{r.x + g.rect.x, r.y + g.rect.y};
    Vec2 p1{p0.x + g.rect.width, p0.y + g.rect.height};
    Vec2 s0 = m.transform_point({p0.x, p0.y, 0}).xy();
    Vec2 s1 = m.transform_point({p1.x, p1.y, 0}).xy();
    Vec2 s2 = m.transform_point({p0.x, p1.y, 0}).xy();
    Vec2 s3 = m.transform_point({p1.x, p0.y, 0}).xy();
    if (upright) {
      // Whole device pixels.
      float d = ctx.density;
      // Size is rounded apart from position, so a glyph keeps its pixel size wherever it lands. At
      // density 2, x 10.3 becomes 20.6, then 21, then 10.5.
      Vec2 size = s1 - s0;
      s0 = Vec2{std::round(s0.x * d), std::round(s0.y * d)} / d;
      s1 = s0 + Vec2{std::round(size.x * d), std::round(size.y * d)} / d;
      s2 = {s0.x, s1.y};
      s3 = {s1.x, s0.y};
    }
    uint32_t base_index = mesh.begin(g.page, true);
    // Corners go round the perimeter, not in the order of their names.
    mesh.vertex(s0, g.uv.min(), c);
    mesh.vertex(s2, {g.uv.x, g.uv.y_max()}, c);
    mesh.vertex(s1, g.uv.max(), c);
    mesh.vertex(s3, {g.uv.x_max(), g.uv.y}, c);
    mesh.quad(base_index);
  }
}

}  // namespace eng
