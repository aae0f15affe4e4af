/*
 * Checks the parser that splits tagged text into styled runs, its colour names and the UTF-8
 * decoder used on the resulting text. Small helpers build the expected styles, and tables pair a
 * source string with the runs it must give. Anything that is not a valid tag has to come back as
 * ordinary text, so no input is rejected or lost.
 */
#include <gtest/gtest.h>

#include "engine/ui/font_library.h"
#include "engine/ui/markup.h"

using namespace eng;

namespace {

TextStyle plain() { return {}; }
TextStyle bold() {
  TextStyle s;
  s.bold = true;
  return s;
}
TextStyle italic() {
  TextStyle s;
  s.italic = true;
  return s;
}
TextStyle bold_italic() {
  TextStyle s = bold();
  s.italic = true;
  return s;
}
// The size is optional so that a run without a size tag stays distinct from one that names a size.
TextStyle colored(Color c, std::optional<float> size = std::nullopt) {
  TextStyle s;
  s.color = c;
  s.size = size;
  return s;
}
TextStyle sized(float size) {
  TextStyle s;
  s.size = size;
  return s;
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kBrown{165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1};

struct Case {
  const char* text;
  std::vector<TextRun> runs;
};

// A closing tag returns to the enclosing value of its own kind: after the inner blue ends, "c" is
// red again. Tags closed out of order affect only their own kind, so in "<b><i>x</b>y</i>z" the
// "y" is still italic. Unclosed tags run to the end, and empty text gives no runs at all.
TEST(Markup, SplitsTextIntoStyledRuns) {
  const Case cases[] = {
      {"plain", {{"plain", plain()}}},
      {"", {}},
      {"<b>bold</b> rest", {{"bold", bold()}, {" rest", plain()}}},
      {"<i>it</i>", {{"it", italic()}}},
      {"<B>caps</B>", {{"caps", bold()}}},
      {"<color=red>R</color>", {{"R", colored(kRed)}}},
      {"<color=\"red\">R</color>", {{"R", colored(kRed)}}},
      {"<color=#FF0000C0>x</color>y", {{"x", colored({1, 0, 0, 192 / 255.0f})}, {"y", plain()}}},
      {"<color=#0000FF>x</color>", {{"x", colored(kBlue)}}},
      {"<color=#F00>x</color>", {{"x", colored(kRed)}}},
      {"<size=80>12</size>/200", {{"12", sized(80)}, {"/200", plain()}}},
      {"3<size=30>/ 5</size>", {{"3", plain()}, {"/ 5", sized(30)}}},
      {"<color=brown><size=80>7</size></color>/200", {{"7", colored(kBrown, 80)}, {"/200", plain()}}},
      {"<b><i>a</i>b</b>c", {{"a", bold_italic()}, {"b", bold()}, {"c", plain()}}},
      {"<color=red>a<color=blue>b</color>c</color>d",
       {{"a", colored(kRed)}, {"b", colored(kBlue)}, {"c", colored(kRed)}, {"d", plain()}}},
      {"<b><i>x</b>y</i>z", {{"x", bold_italic()}, {"y", italic()}, {"z", plain()}}},
      {"<b>open to the end", {{"open to the end", bold()}}},
      {"<color=red>open", {{"open", colored(kRed)}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_markup(c.text), c.runs) << c.text;
}

// Each string must come back as a single unstyled run holding the exact source, which also shows
// that a rejected tag does not split the text around it.
TEST(Markup, ShowsWhatIsNotAValidTagAsWritten) {
  const char* literal[] = {
      "<u>x</u>",             // unknown tag
      "<color=nosuch>x",      // unknown colour name
      "<color=#12345>x",      // wrong number of hex digits
      "<color=#GG0000>x",     // not hex
      "<color=>x",            // no value
      "<size=0>x",            // not a size
      "<size=-4>x",
      "<size=big>x",
      "a</b>",                // closing what is not open
      "a</color>",
      "a </size> b",
      "a <b",                 // no closing bracket
      "<b",
      "x < y > z",
      "<>",
      "1 < 2",
  };
  for (const char* text : literal) {
    std::vector<TextRun> runs = parse_markup(text);
    // Stops the test here on a mismatch, because the next checks index the first run.
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_EQ(runs[0].text, text);
    EXPECT_EQ(runs[0].style, plain()) << text;
  }
  // A stray bracket before a real tag stays, and the tag still works.
  EXPECT_EQ(parse_markup("<<b>x</b>"), (std::vector<TextRun>{{"<", plain()}, {"x", bold()}}));
  // A second opening bracket before any closing one ends the attempt at the colour tag, so the
  // first part stays literal and the bold tag still starts.
  EXPECT_EQ(parse_markup("<color=red<b>x"), (std::vector<TextRun>{{"<color=red", plain()}, {"x", bold()}}));
}

TEST(Markup, NamedColoursHaveTheirUsualValues) {
  struct C {
    const char* name;
    uint32_t rgb;
  };
  // Green is the half-bright 0x008000 while lime is the full 0x00FF00, and the capital in "Cyan"
  // checks that case is ignored.
  for (C c : {C{"white", 0xFFFFFF}, C{"black", 0x000000}, C{"yellow", 0xFFFF00}, C{"green", 0x008000},
              C{"lime", 0x00FF00}, C{"orange", 0xFFA500}, C{"grey", 0x808080}, C{"Cyan", 0x00FFFF}}) {
    Color col;
    ASSERT_TRUE(parse_markup_color(c.name, col)) << c.name;
    // Unpacks one byte per channel: orange, 0xFFA500, gives 255, 165 and 0.
    EXPECT_NEAR(col.r * 255, static_cast<float>((c.rgb >> 16) & 0xFF), 1e-3f) << c.name;
    EXPECT_NEAR(col.g * 255, static_cast<float>((c.rgb >> 8) & 0xFF), 1e-3f) << c.name;
    EXPECT_NEAR(col.b * 255, static_cast<float>(c.rgb & 0xFF), 1e-3f) << c.name;
    EXPECT_EQ(col.a, 1.0f);
  }
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  EXPECT_EQ(decode_utf8("a\xC3\xA9"), U"aé");
  // A three-byte sequence directly followed by a four-byte one, the latter beyond the 16-bit
  // range.
  EXPECT_EQ(decode_utf8("\xE4\xB8\xAD\xF0\x9F\x98\x80"), U"中\U0001F600");
  EXPECT_EQ(decode_utf8("\xFF"), U"\uFFFD");
  // Malformed input gives one replacement character per byte, not one per sequence, so two
  // leftover bytes give two.
  EXPECT_EQ(decode_utf8("\xE4\xB8"), U"\uFFFD\uFFFD") << "truncated sequence";
  EXPECT_EQ(decode_utf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong";
  // These three bytes would encode U+D800, which UTF-8 does not allow. Decoding must resume right
  // after them, so the "z" survives.
  EXPECT_EQ(decode_utf8("\xED\xA0\x80z"), U"\uFFFD\uFFFD\uFFFDz") << "surrogate";
}

}  // namespace
