/*
 * Turns the raw bytes of a text source into text and lines. LoadResource drops a leading
 * byte-order mark, checks the encoding and keeps the whole text; splitting is a separate step on
 * that text. Line breaks are expanded on lines already split: done earlier, the new breaks would
 * act as separators and shift the number of every later line.
 */
#include "game/text/text_resource.h"

#include "engine/core/log.h"
#include "game/text/text_source.h"

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  // Only one line feed goes: "a\n\n" gives "a" and an empty line, and a lone "\n" gives one empty
  // line where empty text gives none.
  if (text.back() == '\n') text.remove_suffix(1);
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string ExpandLineBreaks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(line[i]);
    }
  }
  return out;
}

std::vector<std::string> ExpandLineBreaks(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const auto& line : lines) out.push_back(ExpandLineBreaks(line));
  return out;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra;
    // Smallest code point that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused.
    unsigned min;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; }
    else return false;
    if (i + extra >= text.size()) return false;  // cut off at the end
    // Keeps the lead byte's payload of five, four or three bits. E2 82 AC gives 2, then 0x82, then
    // 0x20AC.
    unsigned code = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

std::optional<TextResource> LoadResource(const TextSource& source, const std::string& path, std::string name,
                                         MissingLog missing) {
  std::optional<std::string> bytes = source.Read(path);
  if (!bytes) {
    if (missing == MissingLog::Warn) eng::log_warn("text resource \"{}\" is missing", path);
    return std::nullopt;
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes->starts_with(kByteOrderMark)) bytes->erase(0, kByteOrderMark.size());
  if (!IsValidUtf8(*bytes)) eng::log_warn("text resource \"{}\" is not valid UTF-8; shown as it is", path);
  return TextResource{std::move(name), std::move(*bytes)};
}

