/*
 * Splits marked-up text into runs of one style. parse_markup scans from left to right, counting
 * open bold and italic tags and stacking colours and sizes; the text between tags goes out through
 * emit with the style in force at that point. A tag that can't be applied gives up only its '<' as
 * text, and scanning resumes right behind it.
 */
#include "engine/ui/markup.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>

namespace eng {

namespace {

struct NamedColor {
  const char* name;
  uint32_t rgb;
};
// The colour names that rich-text authors expect, with their usual web values.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},     {"blue", 0x0000FF},   {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},      {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},      {"gray", 0x808080},      {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF},   {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xFFA500},    {"purple", 0x800080},    {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
};

bool iequals(std::string_view a, std::string_view b) {
  // The length test comes first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view unquote(std::string_view v) {
  // Only a matching pair is removed; a lone or mismatched quote stays and makes the value fail
  // later.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool parse_size(std::string_view v, float& out) {
  v = unquote(v);
  // "80px" becomes "80", while a bare "px" keeps its letters and is rejected as a number.
  if (v.size() > 2 && iequals(v.substr(v.size() - 2), "px")) v.remove_suffix(2);
  if (v.empty()) return false;
  double d = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  // The whole value must be a number, so "80abc" fails, as do zero, negatives, NaN and infinity.
  if (ec != std::errc() || end != v.data() + v.size() || !(d > 0) || !std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

bool parse_markup_color(std::string_view v, Color& out) {
  v = unquote(v);
  if (!v.empty() && v[0] == '#') {
    std::string_view h = v.substr(1);
    // Also keeps the digits within d[8].
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
    int d[8];
    for (size_t i = 0; i < h.size(); ++i)
      if ((d[i] = hex_digit(h[i])) < 0) return false;
    float c[4] = {1, 1, 1, 1};
    bool short_form = h.size() <= 4;
    // n is the number of channels given; with 3, alpha keeps its 1. A short digit times 17 equals
    // the digit doubled: F is 15 * 17 = 255, and 8 is 136, the same as 88.
    size_t n = short_form ? h.size() : h.size() / 2;
    for (size_t i = 0; i < n; ++i)
      c[i] = static_cast<float>(short_form ? d[i] * 17 : d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  for (const NamedColor& n : kNamed)
    if (iequals(v, n.name)) {
      // Unpacks 0xRRGGBB: orange, 0xFFA500, gives 255, 165 and 0 before the division.
      out = {static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f,
             static_cast<float>(n.rgb & 0xFF) / 255.0f, 1.0f};
      return true;
    }
  return false;
}

std::vector<TextRun> parse_markup(std::string_view text) {
  std::vector<TextRun> runs;
  int bold = 0, italic = 0;
  // Stacks, so a closing tag restores the enclosing value: after blue inside red, </color> returns
  // to red.
  std::vector<Color> colors;
  std::vector<float> sizes;
  auto style = [&] {
    TextStyle s;
    s.bold = bold > 0;
    s.italic = italic > 0;
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.size = sizes.back();
    return s;
  };
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    TextStyle s = style();
    // Joining equal styles keeps neighbouring runs different. "a < b" arrives as three pieces and
    // ends up as one run.
    if (!runs.empty() && runs.back().style == s) runs.back().text += piece;
    else runs.push_back({std::string(piece), s});
  };

  size_t i = 0;
  while (i < text.size()) {
    size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      emit(text.substr(i));
      break;
    }
    emit(text.substr(i, lt - i));
    size_t gt = text.find('>', lt + 1);
    // Another '<' before the '>' means this one opens no tag: in "a<b<i>" the first '<' is text
    // and <i> still applies.
    size_t next_lt = text.find('<', lt + 1);
    if (gt == std::string_view::npos || (next_lt != std::string_view::npos && next_lt < gt)) {
      emit("<");  // not a tag: shown as written
      i = lt + 1;
      continue;
    }
    std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    bool known = true;
    Color c;
    float sz = 0;
    // Bold, italic, colour and size are tracked apart, so closing tags needn't mirror the opening
    // order. A closing tag with nothing open fails its condition and falls through to the last
    // branch.
    if (iequals(tag, "b")) ++bold;
    else if (iequals(tag, "i")) ++italic;
    else if (iequals(tag, "/b") && bold > 0) --bold;
    else if (iequals(tag, "/i") && italic > 0) --italic;
    else if (iequals(tag, "/color") && !colors.empty()) colors.pop_back();
    else if (iequals(tag, "/size") && !sizes.empty()) sizes.pop_back();
    else if (tag.size() > 6 && iequals(tag.substr(0, 6), "color=") && parse_markup_color(tag.substr(6), c))
      colors.push_back(c);
    else if (tag.size() > 5 && iequals(tag.substr(0, 5), "size=") && parse_size(tag.substr(5), sz))
      sizes.push_back(sz);
    else known = false;
    if (known) {
      i = gt + 1;
    } else {
      emit("<");
      // Moving one character on guarantees progress, and the rest of the rejected tag is scanned
      // as ordinary text.
      i = lt + 1;
    }
  }
  return runs;
}

}  // namespace eng
