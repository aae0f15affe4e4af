#pragma once
// Text resources: UTF-8 text split into lines at each line feed.
//
// Nothing but the line feed is a separator and nothing is trimmed, so a carriage return before
// a line feed stays part of its line and an empty line is an entry of its own. The one final
// line feed that ends a file is a line ending, not the start of an empty last entry (text
// editors add it; a tip list would otherwise end with a blank tip). A UTF-8 byte-order mark at
// the start of a file is encoding, not text, and is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TextSource;

struct TextResource {
  std::string name;  // identity, e.g. a mission script's file name without ".txt"
  std::string text;  // the whole UTF-8 text
};

std::vector<std::string> SplitLines(std::string_view text);

// Every backslash followed by 'n' becomes a line break (for lines marked "expanded").
std::string ExpandLineBreaks(std::string_view line);
std::vector<std::string> ExpandLineBreaks(const std::vector<std::string>& lines);

bool IsValidUtf8(std::string_view text);

enum class MissingLog { Warn, Quiet };

// Reads a resource; nullopt when it is missing (a warning naming the path, unless the caller
// reports a batch of them itself). Text that is not valid UTF-8 is kept as it is, with a warning.
std::optional<TextResource> LoadResource(const TextSource& source, const std::string& path, std::string name,
                                         MissingLog missing = MissingLog::Warn);

