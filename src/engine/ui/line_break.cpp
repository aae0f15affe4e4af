#include "engine/ui/line_break.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace eng {

namespace {

template <size_t N>
bool in(const char32_t (&set)[N], char32_t c) {
  return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// Closing brackets and quotes, sentence and clause marks, the iteration and prolonged-sound
// marks, and the small kana (full width and half width), with their ASCII counterparts.
constexpr char32_t kNoBreakBefore[] = {
    U'、', U'。', U'，', U'．', U'：', U'；', U'！', U'？', U'）', U'」', U'』', U'】', U'〕', U'〉', U'》', U'］',
    U'｝', U'〙', U'〗', U'〛', U'”', U'’', U'｣', U'､', U'｡', U'‥', U'…', U'〜', U'～', U'ー', U'・', U'･', U'ｰ',
    U'々', U'〻', U'ゝ', U'ゞ', U'ヽ', U'ヾ', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ',
    U'ゕ', U'ゖ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'ㇰ', U'ㇱ',
    U'ㇲ', U'ㇳ', U'ㇴ', U'ㇵ', U'ㇶ', U'ㇷ', U'ㇸ', U'ㇹ', U'ㇺ', U'ㇻ', U'ㇼ', U'ㇽ', U'ㇾ', U'ㇿ', U'ｧ', U'ｨ',
    U'ｩ', U'ｪ', U'ｫ', U'ｬ', U'ｭ', U'ｮ', U'ｯ', U'‼', U'⁇', U'⁈', U'⁉', U'％', U'℃', U',', U'.', U'!', U'?',
    U')', U']', U'}', U';', U':', U'%'};

constexpr char32_t kNoBreakAfter[] = {U'（', U'「', U'『', U'【', U'〔', U'〈', U'《', U'［', U'｛', U'〘', U'〖',
                                      U'〚', U'“', U'‘', U'｢', U'(', U'[', U'{'};

}  // namespace

bool is_break_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool breaks_anywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool no_break_before(char32_t c) { return in(kNoBreakBefore, c); }

bool no_break_after(char32_t c) { return in(kNoBreakAfter, c); }

bool can_break_between(char32_t before, char32_t after) {
  // A number or Latin name stays with the character after it: "90" and its unit "ノット", "1"
  // and "号" share a line (the break comes before the number instead).
  const bool latin_before = before < 0x80 && std::isalnum(static_cast<unsigned char>(before));
  return (breaks_anywhere(before) || breaks_anywhere(after)) && !latin_before && !no_break_before(after) &&
         !no_break_after(before);
}

}  // namespace eng
