/*
 * Converts between content names and file paths purely as text, without looking at the disk. Both
 * forward mappings pass the name through one checker before building a path, and leave the output
 * path untouched when it refuses. The reverse mapping only recognises the folder and extension and
 * does not run that checker.
 */
#include "engine/content/asset_names.h"

namespace eng {
namespace {

// Counts bytes of the checked name, before the folder and ".json" are added and without the
// mission prefix.
constexpr size_t kMaxNameLength = 240;

bool check_name(std::string_view name, std::string& error) {
  auto bad = [&](const char* why) {
    error = "bad name \"" + std::string(name) + "\": " + why;
    return false;
  };
  if (name.empty()) return bad("empty");
  if (name.size() > kMaxNameLength) return bad("too long");
  if (name.front() == '/') return bad("must not start with '/'");
  for (char c : name) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return bad("control character");
    if (c == '\\' || c == ':') return bad("use '/' between folders, no '\\' or ':'");
  }
  size_t start = 0;
  // Uses <= so a trailing slash is caught: for "a/" start becomes 2, equal to the size, and the
  // last segment is empty.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string_view seg = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) return bad("empty folder name");
    if (seg == "." || seg == "..") return bad("'.' and '..' are not allowed");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

bool template_file(std::string_view name, std::string& file, std::string& error) {
  // The prefix is case-sensitive and removed before the check, so "Missions/" alone fails as
  // empty.
  if (name.substr(0, kMissionPrefix.size()) == kMissionPrefix) {
    std::string_view rest = name.substr(kMissionPrefix.size());
    if (!check_name(rest, error)) return false;
    file = "missions/" + std::string(rest) + ".json";
    return true;
  }
  if (!check_name(name, error)) return false;
  file = "templates/" + std::string(name) + ".json";
  return true;
}

bool scene_file(std::string_view name, std::string& file, std::string& error) {
  if (!check_name(name, error)) return false;
  file = "scenes/" + std::string(name) + ".json";
  return true;
}

std::string template_name_for_file(std::string_view file) {
  constexpr std::string_view ext = ".json";
  if (file.size() <= ext.size() || file.substr(file.size() - ext.size()) != ext) return {};
  std::string_view stem = file.substr(0, file.size() - ext.size());
  // 10 and 9 are the lengths of the two folder prefixes, and must change with them.
  if (stem.substr(0, 10) == "templates/") return std::string(stem.substr(10));
  if (stem.substr(0, 9) == "missions/") return std::string(kMissionPrefix) + std::string(stem.substr(9));
  return {};
}

}  // namespace eng
