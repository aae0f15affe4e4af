#pragma once
// Reading content files as JSON. Syntax errors are reported with their line and column;
// a key given twice in one object is an error (the parser would otherwise keep the last one
// without a word). Comments (// and /* */) are allowed, so tuning values can be explained
// where they are set.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/fields.h"

namespace eng {

// Parses text; on failure reports to ctx (whose file names the source) and returns nothing.
std::optional<Json> parse_content_json(std::string_view text, LoadContext& ctx);
// Reads and parses a whole file; a missing or unreadable file is reported the same way.
std::optional<Json> read_content_file(const std::filesystem::path& path, LoadContext& ctx);

}  // namespace eng
