/*
 * Places the characters of a marked-up string as glyph rectangles, breaking lines, aligning them
 * and shrinking the text when asked. The string is first flattened into code points that each
 * point at a shared style, and their advances and kerning are measured once. Lines are then broken
 * greedily and positioned in device pixels, with y running down from the top. Results are divided
 * by the pixel scale on the way out, and glyph rectangles are flipped to measure up from the
 * bottom. Shrinking repeats the whole process at smaller sizes.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/line_break.h"
#include "engine/ui/markup.h"

namespace eng {

namespace {

// A resolved style: px is the final whole device pixel size, after the pixel scale and shrink
// factor.
struct Style {
  int px;
  int flags;
  bool has_color;
  Color color;
  LineMetrics metrics;
};

struct Item {
  char32_t cp;
  size_t style;
};

// Keeps references to the settings and fonts, so both must outlive it. Measuring happens in the
// constructor, which lets run be called more than once with different flags.
class Layouter {
 public:
  // size_factor scales every size of the text, the markup's too (a label shrunk to fit).
  Layouter(std::string_view text, const TextSettings& s, FontLibrary& fonts, float size_factor = 1)
      : s_(s), fonts_(fonts), size_factor_(size_factor) {
    // Must be set before the first style_index call, which multiplies by it.
    scale_ = s.pixel_scale > 0 ? s.pixel_scale : 1.0f;
    std::vector<TextRun> runs;
    if (s.rich_text) runs = parse_markup(text);
    else runs.push_back({std::string(text), {}});
    for (const TextRun& run : runs) {
      size_t style = style_index(run.style);
      for (char32_t cp : decode_utf8(run.text)) {
        // Dropping carriage returns makes a CR LF pair count as a single line break.
        if (cp == U'\r') continue;
        items_.push_back({cp, style});
      }
    }
    // Gives an empty string a style to take its line height from.
    base_style_ = style_index({});
    advance_.resize(items_.size());
    kern_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      const Style& st = styles_[it.style];
      if (it.cp == U'\t') {
        // A tab is a fixed advance of four spaces, not a jump to a tab stop.
        advance_[i] = 4 * fonts_.glyph(s_.font, U' ', st.px, st.flags).advance;
      } else if (it.cp < 0x20) {
        advance_[i] = 0;
      } else {
        advance_[i] = fonts_.glyph(s_.font, it.cp, st.px, st.flags).advance;
        // Pairs across a style change or after a control character keep the zero kerning that
        // resize gave them.
        if (i > 0 && items_[i - 1].style == it.style && items_[i - 1].cp >= 0x20)
          kern_[i] = fonts_.kerning(s_.font, items_[i - 1].cp, it.cp, st.px, st.flags);
      }
    }
  }

  TextLayout run(bool wrap, bool truncate) {
    TextLayout out;
    std::vector<std::pair<size_t, size_t>> ranges = break_lines(wrap);
    out.total_lines = ranges.size();
    float box_w = s_.extents.x * scale_, box_h = s_.extents.y * scale_;

    struct Line {
      size_t first, end;
      // natural is the line's own height; height is that times line_spacing and sets the distance
      // to the next line.
      float width, ascent, height, natural;
    };
    std::vector<Line> lines;
    float y = 0;
    for (size_t li = 0; li < ranges.size(); ++li) {
      auto [first, end] = ranges[li];
      Line l{first, end, 0, 0, 0, 0};
      // Trailing spaces are left out of the width, so they don't shift centred or right-aligned
      // lines.
      size_t last = end;
      while (last > first && is_break_space(items_[last - 1].cp)) --last;
      for (size_t i = first; i < last; ++i) l.width += advance_[i] + (i > first ? kern_[i] : 0);
      // An empty line takes the style of the break that ends it.
      float desc = 0, natural = 0;
      auto take = [&](const Style& st) {
        l.ascent = std::max(l.ascent, st.metrics.ascender);
        desc = std::max(desc, st.metrics.descender);
        natural = std::max(natural, st.metrics.line_height);
      };
      if (first == end) take(styles_[end < items_.size() ? items_[end].style : (first > 0 ? items_[first - 1].style : base_style_)]);
      for (size_t i = first; i < end; ++i) take(styles_[items_[i].style]);
      natural = std::max(natural, l.ascent + desc);
      l.natural = natural;
      l.height = natural * s_.line_spacing;
      // Tests the natural height, so spacing below the last line can't cut it off, and allows one
      // pixel for rounding. In a box of 40, two lines of 20.4 reach 40.8 and both stay.
      if (truncate && y + l.natural > box_h + 1.0f) {
        // Only lines with something to show count as cut off: a text ending in a line break
        // leaves an empty last line that loses nothing.
        for (size_t rest = li; rest < ranges.size() && !out.truncated; ++rest)
          for (size_t i = ranges[rest].first; i < ranges[rest].second && !out.truncated; ++i)
            out.truncated = !is_break_space(items_[i].cp) && items_[i].cp >= 0x20;
        break;
      }
      lines.push_back(l);
      y += l.height;
    }
    float total = 0;
    // The last line adds no spacing below itself: two lines of natural height 20 at spacing 1.5
    // total 30 + 20 = 50.
    for (size_t i = 0; i < lines.size(); ++i) total += i + 1 < lines.size() ? lines[i].height : lines[i].natural;

    // The anchor counts row by row: 5 gives column 2 and row 1, the middle right.
    int col = static_cast<int>(s_.alignment) % 3, row = static_cast<int>(s_.alignment) / 3;
    // Goes negative when the text is taller than the box, so middle text spills over both edges
    // equally.
    float top = row == 0 ? 0.0f : row == 1 ? std::round((box_h - total) * 0.5f) : std::round(box_h - total);
    float line_top = top;
    float widest = 0;
    for (const Line& l : lines) {
      float x0 = col == 0 ? 0.0f : col == 1 ? std::round((box_w - l.width) * 0.5f) : std::round(box_w - l.width);
      float baseline = std::round(line_top + l.ascent);
      float pen = 0;
      for (size_t i = l.first; i < l.end; ++i) {
        if (i > l.first) pen += kern_[i];
        const Item& it = items_[i];
        const Style& st = styles_[it.style];
        if (it.cp >= 0x20 && !is_break_space(it.cp)) {
          const Glyph& g = fonts_.glyph(s_.font, it.cp, st.px, st.flags);
          if (g.page && g.width > 0) {
            // Glyphs land on whole pixels, but the pen keeps its fraction so that rounding doesn't
            // add up along the line.
            float gx = std::round(x0 + pen) + static_cast<float>(g.left);
            float gy_top = baseline - static_cast<float>(g.top);  // pixels down from the top
            PlacedGlyph pg;
            // Flips y: with box height 40, baseline 15 and a glyph of top 12 and height 12, the
            // top lies 3 down and the bottom 40 - 3 - 12 = 25 up.
            pg.rect = {gx / scale_, (box_h - gy_top - static_cast<float>(g.height)) / scale_,
                       static_cast<float>(g.width) / scale_, static_cast<float>(g.height) / scale_};
            pg.uv = g.uv;
            pg.page = g.page;
            pg.has_color = st.has_color;
            pg.color = st.color;
            // An index into the decoded characters, after markup and carriage returns are gone,
            // not a byte offset in the string.
            pg.source = i;
            out.glyphs.push_back(pg);
          }
        }
        pen += advance_[i];
      }
      TextLine tl;
      tl.first = l.first;
      tl.count = l.end - l.first;
      tl.width = l.width / scale_;
      tl.top = line_top / scale_;
      tl.height = l.height / scale_;
      out.lines.push_back(tl);
      widest = std::max(widest, l.width);
      line_top += l.height;
    }
    out.width = widest / scale_;
    out.height = total / scale_;
    out.split_words = split_words_;
    out.font_scale = size_factor_;
    return out;
  }

 private:
  // Finds or adds a style. Size 14 at scale 2 and factor 1 becomes 28 pixels. Runs that resolve
  // alike share an entry, which also lets kerning apply across them.
  size_t style_index(const TextStyle& ts) {
    float size = (ts.size ? *ts.size : s_.font_size) * size_factor_;
    int px = std::clamp(static_cast<int>(std::lround(size * scale_)), 1, 512);
    int flags = s_.style | (ts.bold ? kFontBold : 0) | (ts.italic ? kFontItalic : 0);
    Color c = ts.color.value_or(Color::white());
    for (size_t i = 0; i < styles_.size(); ++i) {
      const Style& st = styles_[i];
      if (st.px == px && st.flags == flags && st.has_color == ts.color.has_value() && (!st.has_color || st.color == c))
        return i;
    }
    styles_.push_back({px, flags, ts.color.has_value(), c, fonts_.line_metrics(s_.font, px, flags)});
    return styles_.size() - 1;
  }

  // Returns half-open index ranges that leave out the line break itself. There is at least one
  // range, even for empty text, and a trailing break yields an empty last line.
  std::vector<std::pair<size_t, size_t>> break_lines(bool wrap) {
    std::vector<std::pair<size_t, size_t>> lines;
    // The small allowance keeps float error from wrapping text that exactly fills the width.
    float limit = s_.extents.x * scale_ + 0.01f;
    size_t start = 0, brk = 0;
    split_words_ = false;
    bool soft = false;  // the current line began at a wrap, so its leading spaces are dropped
    float pen = 0;
    size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
      char32_t cp = items_[i].cp;
      if (cp == U'\n') {
        lines.emplace_back(start, i);
        start = i + 1;
        brk = start;
        pen = 0;
        soft = false;
        continue;
      }
      if (soft && i == start && is_break_space(cp)) {
        start = i + 1;
        brk = start;
        continue;
      }
      bool space = is_break_space(cp);
      float adv = advance_[i] + (i > start ? kern_[i] : 0);
      // Spaces never cause a wrap; they hang past the edge. Requiring i > start leaves at least
      // one character on each wrapped line, so a very narrow box still makes progress.
      if (wrap && !space && i > start && pen + adv > limit) {
        // With no place to break since the line began, a word is split between characters,
        // still never right before closing punctuation.
        size_t at = brk;
        if (brk <= start) {
          split_words_ = true;
          // If "abc)" overflows at the bracket, the split moves back one, giving "ab" and "c)". It
          // needs two characters on the line, or the line would be left empty.
          at = i > start + 1 && no_break_before(cp) ? i - 1 : i;
        }
        lines.emplace_back(start, at);
        start = at;
        brk = start;
        soft = true;
        pen = 0;
        // Characters between the break and i now open the new line, so their width is summed
        // again, without kerning before the first.
        for (size_t k = start; k < i; ++k) pen += advance_[k] + (k > start ? kern_[k] : 0);
        adv = advance_[i] + (i > start ? kern_[i] : 0);
      }
      pen += adv;
      if (i + 1 < n) {
        char32_t next = items_[i + 1].cp;
        // The break falls after the last space of a run, so the spaces stay on the upper line.
        if (space && !is_break_space(next)) brk = i + 1;
        else if (!space && !is_break_space(next) && can_break_between(cp, next))
          brk = i + 1;
      }
    }
    lines.emplace_back(start, n);
    return lines;
  }

  const TextSettings& s_;
  FontLibrary& fonts_;
  float size_factor_ = 1;
  bool split_words_ = false;
  float scale_ = 1;
  std::vector<Style> styles_;
  std::vector<Item> items_;
  std::vector<float> advance_, kern_;
  size_t base_style_ = 0;
};

}  // namespace

namespace {

// Each factor needs a new Layouter, since advances and kerning are fetched for whole pixel sizes
// and don't scale exactly.
TextLayout layout_at_factor(std::string_view text, const TextSettings& settings, FontLibrary& fonts, float factor) {
  Layouter l(text, settings, fonts, factor);
  return l.run(settings.horizontal_overflow == HorizontalOverflow::Wrap,
               settings.vertical_overflow == VerticalOverflow::Truncate);
}

// The text stays inside its rectangle: no line cut off, no word split, and where the text may
// overflow its rectangle, no line past an edge (within the pixel that truncation allows too).
bool fits(const TextLayout& l, const TextSettings& s) {
  // One device pixel in canvas units: 0.5 at scale 2.
  const float slack = 1.0f / (s.pixel_scale > 0 ? s.pixel_scale : 1.0f);
  if (l.truncated || l.split_words) return false;
  if (s.horizontal_overflow == HorizontalOverflow::Overflow && l.width > s.extents.x + slack) return false;
  if (s.vertical_overflow == VerticalOverflow::Overflow && l.height > s.extents.y + slack) return false;
  return true;
}

}  // namespace

TextLayout layout_text(std::string_view text, const TextSettings& settings, FontLibrary& fonts) {
  TextLayout full = layout_at_factor(text, settings, fonts, 1);
  const bool may_shrink = settings.min_font_size > 0 && settings.min_font_size < settings.font_size &&
                          settings.extents.x > 0 && settings.extents.y > 0;
  if (!may_shrink || fits(full, settings)) return full;
  // The largest whole pixel size that fits, down to the minimum: sizes between are tried by
  // halving, since a smaller size never needs more room.
  const float scale = settings.pixel_scale > 0 ? settings.pixel_scale : 1.0f;
  const float full_px = settings.font_size * scale;
  // Rounded up so the text never drops below the minimum: 10 units at scale 1.25 is 12.5, so 13
  // pixels.
  int low = std::max(1, static_cast<int>(std::ceil(settings.min_font_size * scale)));
  // Starts one below the full size, which has already failed.
  int high = static_cast<int>(std::lround(full_px)) - 1;
  // Dividing by the unrounded full size makes unsized text come out at the chosen pixel count,
  // while markup sizes shrink in proportion.
  TextLayout best = layout_at_factor(text, settings, fonts, static_cast<float>(low) / full_px);
  if (!fits(best, settings)) return best;  // wraps and truncates at the minimum
  while (low < high) {
    // Rounding up is what ends the loop: with low 13 and high 14, rounding down would try 13 again
    // and leave low unchanged.
    const int mid = (low + high + 1) / 2;
    TextLayout tried = layout_at_factor(text, settings, fonts, static_cast<float>(mid) / full_px);
    if (fits(tried, settings)) {
      low = mid;
      // best matches low at each step, so the result needs no further layout.
      best = std::move(tried);
    } else {
      high = mid - 1;
    }
  }
  return best;
}

// Measures at full size, ignoring min_font_size. The width comes from an unwrapped pass and the
// height from one that wraps if the settings do, both without truncation, so the two may describe
// different line breaks.
Vec2 measure_text(std::string_view text, const TextSettings& settings, FontLibrary& fonts) {
  Layouter l(text, settings, fonts);
  float width = l.run(false, false).width;
  float height = l.run(settings.horizontal_overflow == HorizontalOverflow::Wrap, false).height;
  return {width, height};
}

}  // namespace eng
