#pragma once
// Where a line of text may wrap between two characters, for Latin, Chinese, Japanese and
// Korean text. Latin and Korean wrap at spaces (Korean sets spaces between words); Chinese and
// Japanese set none, so they may wrap between any two of their characters, except that no line
// starts with closing punctuation, a prolonged-sound mark or a small kana, and none ends with an
// opening bracket (the rules Chinese and Japanese typesetting share), and a number or a Latin
// name keeps the character that follows it ("90ノット").
namespace eng {

bool is_break_space(char32_t c);
// A Han, kana or full-width character: a line may wrap on either side of it.
bool breaks_anywhere(char32_t c);
// Closing punctuation, small kana and the like: never the first character of a line.
bool no_break_before(char32_t c);
// Opening brackets and quotes: never the last character of a line.
bool no_break_after(char32_t c);
// A line may wrap between `before` and `after`, neither of them a space (spaces are breaks of
// their own).
bool can_break_between(char32_t before, char32_t after);

}  // namespace eng
