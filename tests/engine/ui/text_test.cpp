/*
 * Checks text from single glyphs up to finished vertices: which face draws a character, how wide
 * text measures, where lines break and align, and what ends up in the mesh. The layout tests call
 * the layout functions directly with settings built by small helpers, while the drawing tests put
 * a label on the fixture's canvas and inspect the vertices. Expected widths are mostly measured
 * with the same fonts rather than written as numbers, so the checks compare layouts with each
 * other. Most tests share the global font library; the one that switches languages makes its own,
 * so that the others are not affected.
 */
#include <gtest/gtest.h>

#include "engine/ui/font_library.h"
#include "engine/ui/markup.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

FontLibrary& fonts() { return FontLibrary::global(); }

TextSettings settings(Vec2 extents, float size = 20) {
  TextSettings s;
  s.font_size = size;
  s.extents = extents;
  return s;
}

// The box of 1000 is far wider than the short texts measured here, so nothing wraps and the result
// is the natural width.
float width_of(std::string_view text, float size = 20, int style = kFontRegular) {
  TextSettings s = settings({1000, 1000}, size);
  s.style = style;
  return measure_text(text, s).x;
}

// A line's first and count index the decoded characters with the tags removed, not the bytes of
// the source, so the same plain text has to be rebuilt before cutting. Trailing spaces are
// dropped, so expected strings need not include the space at which a line wrapped. The index i
// must be a valid line.
std::u32string line_text(std::string_view source, const TextLayout& l, size_t i) {
  std::u32string plain;
  for (const TextRun& r : parse_markup(source)) plain += decode_utf8(r.text);
  std::u32string out = plain.substr(l.lines[i].first, l.lines[i].count);
  while (!out.empty() && out.back() == U' ') out.pop_back();
  return out;
}

TEST(Fonts, LatinAndCjkCodePointsFindTheirFaces) {
  ASSERT_TRUE(fonts().has_fonts()) << "fonts-dejavu-core must be installed";
  const Glyph& a = fonts().glyph("", U'A', 24, kFontRegular);
  EXPECT_EQ(fonts().face_name(a.face), "DejaVu Sans");
  EXPECT_GT(a.width, 0);
  EXPECT_NE(a.page, nullptr);
  struct Case {
    char32_t cp;
    const char* what;
  };
  for (Case c : {Case{U'中', "Chinese"}, Case{U'語', "Japanese kanji"}, Case{U'あ', "hiragana"},
                 Case{U'カ', "katakana"}, Case{U'한', "Hangul"}}) {
    const Glyph& g = fonts().glyph("", c.cp, 24, kFontRegular);
    EXPECT_NE(fonts().face_name(g.face).find("CJK"), std::string::npos) << c.what << ": " << fonts().face_name(g.face);
    EXPECT_GT(g.width, 8) << c.what;
    EXPECT_GT(g.height, 8) << c.what;
    EXPECT_GT(g.advance, 20.0f) << c.what << " glyphs are about one em wide";
  }
  // A face of -1 marks a character that no font has. It still gets an advance, so missing
  // characters stay visible as gaps or boxes instead of collapsing.
  const Glyph& none = fonts().glyph("", 0x10FFFD, 24, kFontRegular);
  EXPECT_EQ(none.face, -1) << "no font has this private-use code point";
  EXPECT_GT(none.advance, 0.0f) << "the missing-glyph box still takes room";
}

TEST(Fonts, BoldAndItalicDrawDifferentlyFromRegular) {
  // The references are held while further glyphs are looked up, so glyph() must not move the ones
  // it has already returned.
  const Glyph& r = fonts().glyph("", U'H', 32, kFontRegular);
  const Glyph& b = fonts().glyph("", U'H', 32, kFontBold);
  const Glyph& i = fonts().glyph("", U'H', 32, kFontItalic);
  const Glyph& bc = fonts().glyph("", U'中', 32, kFontBold);
  const Glyph& rc = fonts().glyph("", U'中', 32, kFontRegular);
  EXPECT_GT(b.advance, r.advance) << "bold is wider";
  EXPECT_GT(i.width, r.width) << "slanted strokes widen the bitmap";
  // Compared by place in the texture rather than by width, since the bold and regular forms may
  // advance equally.
  EXPECT_NE(bc.uv, rc.uv) << "bold CJK is drawn separately";
}

TEST(TextMeasure, WidthFollowsTheCharactersAndTheSize) {
  float a = width_of("a"), ab = width_of("ab");
  EXPECT_GT(a, 5.0f);
  EXPECT_GT(ab, a);
  // The tolerance leaves room for rounding in the advances.
  EXPECT_NEAR(width_of("mmmm"), 4 * width_of("m"), 1.0f);
  EXPECT_NEAR(width_of("Hello", 40), 2 * width_of("Hello", 20), 2.0f);
  EXPECT_FLOAT_EQ(width_of("<color=red>abc</color>"), width_of("abc")) << "tags take no room";
  TextSettings literal = settings({1000, 1000});
  literal.rich_text = false;
  // Three characters for the opening tag, three letters and four for the closing tag make 10
  // glyphs.
  EXPECT_EQ(layout_text("<b>abc</b>", literal).glyphs.size(), 10u) << "without rich text the tags are shown";
  EXPECT_FLOAT_EQ(width_of("<b>abc</b>"), width_of("abc", 20, kFontBold));
  // Size 40 is twice the default of 20; the factor 1.8 leaves some slack for rounding.
  EXPECT_GT(width_of("<size=40>abc</size>"), width_of("abc") * 1.8f);
  EXPECT_FLOAT_EQ(width_of("abc   "), width_of("abc")) << "trailing spaces do not count";
  EXPECT_NEAR(width_of("中文"), 40.0f, 2.0f) << "CJK characters are one em each";
  EXPECT_FLOAT_EQ(width_of("long line\nx"), width_of("long line")) << "the widest line";
}

TEST(TextLayoutTest, WrapsWordsAtSpacesWithinTheWidth) {
  const char* text = "one two three four five";
  // The extra unit keeps rounding from pushing the third word out, and is too little to let the
  // fourth in.
  float w = width_of("one two three") + 1;
  TextLayout l = layout_text(text, settings({w, 1000}));
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(line_text(text, l, 0), U"one two three");
  EXPECT_EQ(line_text(text, l, 1), U"four five");
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, w);
  // At exactly the preferred width nothing wraps.
  EXPECT_EQ(layout_text(text, settings({width_of(text), 1000})).lines.size(), 1u);
  // Overflow keeps one line whatever the width.
  TextSettings s = settings({10, 1000});
  s.horizontal_overflow = HorizontalOverflow::Overflow;
  EXPECT_EQ(layout_text(text, s).lines.size(), 1u);
}

TEST(TextLayoutTest, BreaksLinesWhereTheTextSays) {
  struct Case {
    const char* text;
    size_t lines;
  };
  // A break always opens another line, so "a\n" has two, while empty text still has one. "\r\n"
  // counts as one break, and a break inside a tag counts like any other.
  for (Case c : {Case{"a\nb", 2}, Case{"a\n\nb", 3}, Case{"a\n", 2}, Case{"\n", 2}, Case{"", 1}, Case{"a\r\nb", 2},
                 Case{"<b>a\n</b>b", 2}}) {
    TextLayout l = layout_text(c.text, settings({1000, 1000}));
    EXPECT_EQ(l.lines.size(), c.lines) << c.text;
  }
  TextLayout l = layout_text("a\n\nb", settings({1000, 1000}));
  EXPECT_GT(l.lines[1].height, 10.0f) << "an empty line keeps its height";
  // top is measured downwards from the start of the text, so the third line begins two line
  // heights down. This also shows that the empty line is as tall as the others.
  EXPECT_NEAR(l.lines[2].top, 2 * l.lines[1].height, 0.01f);
  EXPECT_EQ(layout_text("a\\nb", settings({1000, 1000})).lines.size(), 1u) << "a backslash and n are two characters";
}

TEST(TextLayoutTest, LongWordsAndCjkBreakBetweenCharacters) {
  // Twenty letters with room for about five on a line, and no space to break at, so the word
  // itself has to be split.
  float w = width_of("Super") + 1;
  TextLayout l = layout_text("Supercalifragilistic", settings({w, 1000}));
  EXPECT_GE(l.lines.size(), 4u);
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, w);

  const char* cjk = "中文文本换行测试，中文";
  // Room for four characters. Filling every line would give 中文文本 and 换行测试 and leave the comma to
  // start the third line, so the break has to move to an earlier place.
  float cw = width_of("中文文本") + 1;
  TextLayout c = layout_text(cjk, settings({cw, 1000}));
  ASSERT_GE(c.lines.size(), 3u);
  EXPECT_EQ(line_text(cjk, c, 0), U"中文文本");
  for (size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_LE(c.lines[i].width, cw);
    EXPECT_NE(line_text(cjk, c, i).front(), U'，') << "punctuation never starts a line";
  }
  // Korean wraps at its spaces.
  const char* ko = "한국어 문장을 줄바꿈";
  TextLayout k = layout_text(ko, settings({width_of("한국어 문장을") + 1, 1000}));
  ASSERT_EQ(k.lines.size(), 2u);
  EXPECT_EQ(line_text(ko, k, 1), U"줄바꿈");
}

TEST(TextLayoutTest, AlignsInAllNineWays) {
  const Vec2 box{400, 200};
  // Laid out with the default alignment, which the first case expects to be upper left; the other
  // cases are measured against it.
  TextLayout ref = layout_text("Hi", settings(box));
  ASSERT_FALSE(ref.glyphs.empty());
  float w = ref.lines[0].width, h = ref.height;
  struct Case {
    TextAnchor anchor;
    float line_x;  // expected left of the line
    float top;     // expected top of the text from the rectangle's top
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},
      {TextAnchor::UpperCenter, (box.x - w) / 2, 0},
      {TextAnchor::UpperRight, box.x - w, 0},
      {TextAnchor::MiddleLeft, 0, (box.y - h) / 2},
      {TextAnchor::MiddleCenter, (box.x - w) / 2, (box.y - h) / 2},
      {TextAnchor::MiddleRight, box.x - w, (box.y - h) / 2},
      {TextAnchor::LowerLeft, 0, box.y - h},
      {TextAnchor::LowerCenter, (box.x - w) / 2, box.y - h},
      {TextAnchor::LowerRight, box.x - w, box.y - h},
  };
  float first_left = ref.glyphs[0].rect.x;  // the glyph's bearing within the line
  for (const Case& c : cases) {
    TextSettings s = settings(box);
    s.alignment = c.anchor;
    TextLayout l = layout_text("Hi", s);
    SCOPED_TRACE(static_cast<int>(c.anchor));
    // Taking off the first glyph's own offset leaves just the shift of the line.
    EXPECT_NEAR(l.glyphs[0].rect.x - first_left, c.line_x, 1.0f);
    EXPECT_NEAR(l.lines[0].top, c.top, 1.0f);
    // Glyph rectangles have y pointing up while top counts downwards, hence the minus: text placed
    // 50 lower has a y smaller by 50.
    EXPECT_NEAR(l.glyphs[0].rect.y - ref.glyphs[0].rect.y, -c.top, 1.0f);
  }
}

TEST(TextLayoutTest, SpacingTruncationAndSizeTagsShapeTheLines) {
  const char* five = "1\n2\n3\n4\n5";
  TextLayout single = layout_text(five, settings({100, 1000}));
  TextSettings spaced = settings({100, 1000});
  spaced.line_spacing = 2;
  TextLayout wide = layout_text(five, spaced);
  // The fifth line's top is four line steps from the start, so doubling the spacing doubles it.
  EXPECT_NEAR(wide.lines[4].top, 2 * single.lines[4].top, 0.5f);

  float line = single.lines[0].height;
  // Two and a half lines of height: the half line is dropped whole, not drawn in part, while
  // total_lines still reports all five.
  TextLayout cut = layout_text(five, settings({100, line * 2.5f}));
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(cut.total_lines, 5u);
  TextSettings over = settings({100, line * 2.5f});
  over.vertical_overflow = VerticalOverflow::Overflow;
  EXPECT_EQ(layout_text(five, over).lines.size(), 5u);

  TextLayout big = layout_text("a<size=40>B</size>", settings({1000, 1000}));
  EXPECT_GT(big.lines[0].height, line * 1.8f) << "the largest size on a line sets its height";
}

TEST(TextLayoutTest, GlyphsAreDrawnAtScreenResolution) {
  TextSettings s1 = settings({300, 100}, 20);
  TextSettings s2 = s1;
  s2.pixel_scale = 2;
  // Twice the pixel scale must change only the bitmap: the rectangle stays the same in canvas
  // units and its part of the texture doubles.
  TextLayout l1 = layout_text("H", s1), l2 = layout_text("H", s2);
  ASSERT_EQ(l1.glyphs.size(), 1u);
  ASSERT_EQ(l2.glyphs.size(), 1u);
  // The same size in canvas units, from a bitmap twice as tall.
  EXPECT_NEAR(l2.glyphs[0].rect.height, l1.glyphs[0].rect.height, 1.0f);
  float px1 = l1.glyphs[0].uv.height * 1024, px2 = l2.glyphs[0].uv.height * 1024;
  EXPECT_NEAR(px2, 2 * px1, 2.0f);
}

class TextDrawing : public eng::test::UiFixture {};

TEST_F(TextDrawing, TagColoursReplaceTheLabelColourButItsAlphaStillFades) {
  GameObject& go = box("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 50});
  Text* t = go.add_component<Text>();
  t->text = "<color=#FF0000C0>R</color>W";
  t->color = {1, 1, 1, 0.5f};
  UiMesh mesh;
  ui.build_mesh(mesh);
  // Four vertices for each glyph: 0 to 3 belong to the R and 4 to 7 to the W.
  ASSERT_EQ(mesh.vertices().size(), 8u);
  const UiVertex& r = mesh.vertices()[0];
  const UiVertex& w = mesh.vertices()[4];
  EXPECT_EQ(r.color[0], 255);
  EXPECT_EQ(r.color[1], 0);
  EXPECT_EQ(r.color[3], 96);  // 0.75 x 0.5
  EXPECT_EQ(w.color[1], 255);
  // Half of 255 is 127.5, rounded up. The W has no tag, so it takes the label's colour and alpha
  // as they are.
  EXPECT_EQ(w.color[3], 128);
  EXPECT_EQ(r.glyph, 1.0f);
  // Glyph quads sit on whole pixels.
  EXPECT_EQ(r.position.x, std::round(r.position.x));
  EXPECT_EQ(r.position.y, std::round(r.position.y));
  // Changing the text relays it out on the next frame.
  t->text = "abc";
  ui.build_mesh(mesh);
  // Three glyphs of four vertices. The mesh is the one already used above, so building starts
  // afresh instead of appending to the old 8.
  EXPECT_EQ(mesh.vertices().size(), 12u);
  EXPECT_GT(t->preferred_width(), 20.0f);
  EXPECT_FALSE(t->raycast_target) << "labels let taps through by default";
}

TEST_F(TextDrawing, HighDensityDrawablesGetGlyphsAtTheirOwnResolution) {
  GameObject& go = box("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 50});
  Text* t = go.add_component<Text>();
  t->text = "H";
  t->font_size = 20;
  UiMesh normal, dense;
  ui.build_mesh(normal);
  // Set between the two builds, so the same label is meshed once at each density.
  ui.set_density(2);
  ui.build_mesh(dense);
  ASSERT_EQ(normal.vertices().size(), 4u);
  ASSERT_EQ(dense.vertices().size(), 4u);
  // The first two vertices of a quad lie one above the other, so their difference in y is the
  // glyph's height, on screen here and in the texture below.
  auto height = [](const UiMesh& m) { return m.vertices()[1].position.y - m.vertices()[0].position.y; };
  auto texels = [](const UiMesh& m) { return (m.vertices()[1].uv.y - m.vertices()[0].uv.y) * 1024; };
  EXPECT_NEAR(height(dense), height(normal), 1.0f) << "the same size in window pixels";
  EXPECT_NEAR(texels(dense), 2 * texels(normal), 2.0f) << "from a bitmap twice as detailed";
  // Positions are in window pixels, two device pixels each at this density, so 10.5 is allowed:
  // doubled it is 21, a whole number.
  float x2 = dense.vertices()[0].position.x * 2;
  EXPECT_EQ(x2, std::round(x2)) << "on whole device pixels";
}

}  // namespace

TEST(Fonts, HanCharactersTakeTheFormsOfTheTextsLanguage) {
  FontLibrary library;  // its own faces: the shared library keeps its language
  struct Case {
    const char* language;
    const char* face;
  };
  // Both "_" and "-" separate the parts of a tag, and "zh-Hant-TW" selects the traditional forms.
  // "jav" must not be taken for "ja" because it starts with the same letters; like "en", it falls
  // back to the simplified face.
  for (Case c : {Case{"ja", "Noto Sans CJK JP"}, Case{"ko_KR", "Noto Sans CJK KR"}, Case{"zh-Hant-TW", "Noto Sans CJK TC"},
                 Case{"zh", "Noto Sans CJK SC"}, Case{"en", "Noto Sans CJK SC"}, Case{"jav", "Noto Sans CJK SC"}}) {
    // The same library is switched each time and asked for the same character and size, so a glyph
    // kept from the previous language would fail the next check.
    library.set_language(c.language);
    EXPECT_EQ(library.face_name(library.glyph("", U'直', 24, kFontRegular).face), c.face) << c.language;
    // Latin letters keep their face whatever the language.
    EXPECT_EQ(library.face_name(library.glyph("", U'A', 24, kFontRegular).face), "DejaVu Sans") << c.language;
  }
}
