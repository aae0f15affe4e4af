// Wrapping Chinese, Japanese and Korean text in narrow labels, and labels that shrink to fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/line_break.h"
#include "engine/ui/text_layout.h"

using namespace eng;

namespace {

constexpr float kSize = 20;

// The marks of the texts below that Chinese and Japanese typesetting keep off the start and the
// end of a line, written out here rather than taken from the code under test.
constexpr std::u32string_view kNeverStarts = U"、。，．：；！？）」』】〉》ー・…ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view kNeverEnds = U"（「『【〈《";

TextSettings narrow(float width, float height = 1000) {
  TextSettings s;
  s.font_size = kSize;
  s.extents = {width, height};
  return s;
}

std::vector<std::u32string> lines_of(std::string_view text, const TextLayout& l) {
  const std::u32string plain = decode_utf8(text);
  std::vector<std::u32string> out;
  for (const TextLine& line : l.lines) out.push_back(plain.substr(line.first, line.count));
  return out;
}

// Every rule a wrapped CJK text keeps, whatever the width: nothing lost or repeated, no line past
// the edge, none starting with closing punctuation or small kana, none ending with an opening
// bracket, and every character drawn by a face that has it.
void ExpectWrappedWell(std::string_view text, float width) {
  SCOPED_TRACE(testing::Message() << "width " << width);
  const TextLayout l = layout_text(text, narrow(width));
  const std::vector<std::u32string> lines = lines_of(text, l);
  std::u32string joined;
  for (const std::u32string& line : lines) joined += line;
  EXPECT_EQ(joined, decode_utf8(text));
  EXPECT_GT(lines.size(), 1u);
  EXPECT_FALSE(l.split_words) << "Chinese and Japanese always find a place to break";
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    ASSERT_FALSE(lines[i].empty());
    EXPECT_LE(l.lines[i].width, width);
    if (i > 0) EXPECT_EQ(kNeverStarts.find(lines[i].front()), std::u32string_view::npos) << "starts with U+" << std::hex << int(lines[i].front());
    if (i + 1 < lines.size()) EXPECT_EQ(kNeverEnds.find(lines[i].back()), std::u32string_view::npos) << "ends with U+" << std::hex << int(lines[i].back());
  }
  EXPECT_EQ(l.glyphs.size(), joined.size()) << "one glyph per character";
  for (char32_t c : joined) EXPECT_GE(FontLibrary::global().glyph("", c, 20, kFontRegular).face, 0) << "no tofu: U+" << std::hex << int(c);
}

TEST(CjkWrapping, ALongChineseLineKeepsItsPunctuationRules) {
  const char* zh = "僚机报告：敌方轰炸机编队正从东北方向接近港口，高度约三千米。立即拦截！（注意：防空炮火仍在射击）「保护好运输船。」";
  // Every width from three to twelve characters puts a break next to each mark somewhere.
  for (int chars = 3; chars <= 12; ++chars) ExpectWrappedWell(zh, chars * kSize + 1);
}

TEST(CjkWrapping, ALongJapaneseLineKeepsSmallKanaAndMarksOnTheirLine) {
  const char* ja = "「了解！」と隊長が言った。ちょっと待って、燃料が少ないぞ……ヘッドオンで敵機を撃墜せよ。キャッシュ、ジェット、ショップ・ウォッチ。";
  for (int chars = 3; chars <= 12; ++chars) ExpectWrappedWell(ja, chars * kSize + 1);
}

TEST(CjkWrapping, BreakOpportunities) {
  struct Case {
    char32_t before, after;
    bool breaks;
  };
  const Case cases[] = {
      {U'中', U'文', true},   {U'中', U'。', false}, {U'「', U'了', false}, {U'解', U'」', false},
      {U'ち', U'ょ', false},  {U'ジ', U'ェ', false}, {U'ヘ', U'ー', false}, {U'a', U'b', false},
      {U'0', U'ノ', false},   {U'1', U'号', false},  {U'到', U'9', true},   {U'機', U'P', true},   {U'한', U'국', false}, {U'（', U'注', false},
      {U'ン', U'・', false},  {U'ョ', U'ッ', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(can_break_between(c.before, c.after), c.breaks) << "U+" << std::hex << int(c.before) << " U+" << int(c.after);
}

TEST(CjkWrapping, KoreanWrapsAtSpacesAndSplitsOnlyOverLongWords) {
  const float word = layout_text("가나다라", narrow(1000)).width;
  const char* ko = "적 폭격기 편대가 항구로 접근 중이다";
  const TextLayout l = layout_text(ko, narrow(word + 1));
  for (const std::u32string& line : lines_of(ko, l)) {
    std::u32string trimmed = line;
    while (!trimmed.empty() && trimmed.back() == U' ') trimmed.pop_back();
    EXPECT_EQ(trimmed.find(U' '), std::u32string::npos) << "one word a line at this width";
  }
  EXPECT_FALSE(l.split_words);
  const TextLayout long_word = layout_text("가나다라마바사아자차카타파하", narrow(word + 1));
  EXPECT_TRUE(long_word.split_words);
  EXPECT_GE(long_word.lines.size(), 3u);
  for (const TextLine& line : long_word.lines) EXPECT_LE(line.width, word + 1);
}

TEST(CjkWrapping, DigitsAndLatinNamesComeFromTheLatinFace) {
  FontLibrary& fonts = FontLibrary::global();
  const std::string latin = fonts.face_name(fonts.glyph("", U'A', 20, kFontRegular).face);
  for (char32_t c : {U'3', U'P', U'-'}) EXPECT_EQ(fonts.face_name(fonts.glyph("", c, 20, kFontRegular).face), latin);
  EXPECT_NE(fonts.face_name(fonts.glyph("", U'護', 20, kFontRegular).face), latin);
}

TEST(ShrinkToFit, ALabelThatDoesNotFitShrinksDownToItsMinimum) {
  const char* zh = "敌方轰炸机编队正从东北方向接近港口";  // 17 characters
  struct Case {
    const char* what;
    Vec2 box;
    float min_size;
    bool shrinks, fits;
  };
  const Case cases[] = {
      {"fits as it is", {17 * kSize + 2, 30}, 12, false, true},
      {"one line too narrow", {12 * kSize, 30}, 12, true, true},
      {"two lines too short", {9 * kSize, 30}, 10, true, true},
      {"not even at the minimum", {4 * kSize, 30}, 16, true, false},
      {"never shrinks without a minimum", {12 * kSize, 30}, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextSettings s = narrow(c.box.x, c.box.y);
    s.min_font_size = c.min_size;
    const TextLayout l = layout_text(zh, s);
    EXPECT_EQ(l.font_scale < 1, c.shrinks) << l.font_scale;
    EXPECT_GE(l.font_scale * kSize, c.min_size - 0.5f);
    EXPECT_EQ(!l.truncated, c.fits);
    if (c.fits) {
      EXPECT_LE(l.width, c.box.x);
      EXPECT_LE(l.height, c.box.y + 0.5f);
      // As large as fits: one pixel more would not.
      TextSettings bigger = s;
      bigger.font_size = l.font_scale * kSize + 1;
      bigger.min_font_size = 0;
      if (c.shrinks) EXPECT_TRUE(layout_text(zh, bigger).truncated || layout_text(zh, bigger).width > c.box.x);
    }
  }
  // A column of figures ends each line with a break: the empty line after the last is cut off
  // with nothing lost, and is no reason to shrink.
  const float line = layout_text("0", narrow(1000)).lines[0].height;
  TextSettings column = narrow(100, 2 * line + 1);
  column.min_font_size = 12;
  const TextLayout figures = layout_text("0.0%\n12\n", column);
  EXPECT_FALSE(figures.truncated);
  EXPECT_EQ(figures.font_scale, 1.0f);
  EXPECT_EQ(figures.lines.size(), 2u);
  // A Latin word shrinks rather than break between its letters; with overflow, rather than run past the edge.
  TextSettings word = narrow(layout_text("Reconnaissance", narrow(1000)).width * 0.8f, 30);
  word.min_font_size = 12;
  EXPECT_FALSE(layout_text("Reconnaissance", word).split_words);
  word.horizontal_overflow = HorizontalOverflow::Overflow;
  EXPECT_LE(layout_text("Reconnaissance", word).width, word.extents.x + 1) << "within the pixel truncation allows too";
}

}  // namespace
