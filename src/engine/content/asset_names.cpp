/*
 * Translates content names to file paths and back, purely on strings and without touching the
 * disk. Each name passes check_asset_path before it becomes part of a path. Template names are
 * matched against the added roots first and fall back to the templates folder, while scene names
 * ignore the roots. Registration refuses overlapping roots, so at most one root can match a name
 * or a file.
 */
#include "engine/content/asset_names.h"

namespace eng {
namespace {

// Counted in bytes on the checked string alone; the folder and extension are added on top.
constexpr size_t kMaxNameLength = 240;
constexpr std::string_view kTemplates = "templates";
constexpr std::string_view kScenes = "scenes";
constexpr std::string_view kExtension = ".json";

// substr clamps to the length of s, so an s shorter than the prefix simply compares unequal.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The folder itself or a file or folder inside it.
bool within(std::string_view path, std::string_view folder) {
  // The '/' test keeps "templates2/a" from counting as inside "templates", and the size test
  // before it keeps the index in range.
  return path == folder || (starts_with(path, folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

}  // namespace

bool check_asset_path(std::string_view name, std::string& error) {
  auto bad = [&](const char* why) {
    error = "bad name \"" + std::string(name) + "\": " + why;
    return false;
  };
  if (name.empty()) return bad("empty");
  if (name.size() > kMaxNameLength) return bad("too long");
  if (name.front() == '/') return bad("must not start with '/'");
  for (char c : name) {
    // Without the cast, bytes above 0x7f would be negative where char is signed and be refused as
    // control characters; with it, UTF-8 names pass.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return bad("control character");
    if (c == '\\' || c == ':') return bad("use '/' between folders, no '\\' or ':'");
  }
  size_t start = 0;
  // The <= lets a trailing slash be caught: for "a/" start becomes 2, the size of the name, and
  // the last segment is empty.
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

bool AssetNames::add_template_root(std::string_view prefix, std::string_view folder, std::string& error) {
  const std::string root = "template root \"" + std::string(prefix) + "\" -> \"" + std::string(folder) + "\": ";
  if (prefix.empty() || prefix.back() != '/') {
    error = root + "the prefix must end with '/'";
    return false;
  }
  std::string why;
  // The prefix is checked without its final '/', which would otherwise count as an empty segment:
  // "Levels/" is checked as "Levels".
  if (!check_asset_path(prefix.substr(0, prefix.size() - 1), why) || !check_asset_path(folder, why)) {
    error = root + why;
    return false;
  }
  if (within(folder, kTemplates) || within(folder, kScenes)) {
    error = root + "the folder must lie outside templates/ and scenes/";
    return false;
  }
  for (const Root& r : roots_) {
    // Tested both ways, so "A/" and "A/B/" collide whichever was added first. The folder test
    // below does the same.
    if (starts_with(prefix, r.prefix) || starts_with(r.prefix, prefix)) {
      error = root + "the prefix overlaps the root \"" + r.prefix + "\"";
      return false;
    }
    if (within(folder, r.folder) || within(r.folder, folder)) {
      error = root + "the folder overlaps the root's \"" + r.folder + "\"";
      return false;
    }
  }
  roots_.push_back({std::string(prefix), std::string(folder)});
  return true;
}

bool AssetNames::template_file(std::string_view name, std::string& file, std::string& error) const {
  for (const Root& r : roots_) {
    if (!starts_with(name, r.prefix)) continue;
    // With "Levels/" mapped to "levels", "Levels/l01" leaves "l01" and gives levels/l01.json. The
    // bare name "Levels/" leaves an empty rest and is refused; once a prefix matches, the
    // templates folder is not tried.
    std::string_view rest = name.substr(r.prefix.size());
    if (!check_asset_path(rest, error)) return false;
    file = r.folder + "/" + std::string(rest) + std::string(kExtension);
    return true;
  }
  if (!check_asset_path(name, error)) return false;
  file = std::string(kTemplates) + "/" + std::string(name) + std::string(kExtension);
  return true;
}

std::string AssetNames::template_name_for_file(std::string_view file) const {
  // The <= also turns away a bare ".json", which has no stem.
  if (file.size() <= kExtension.size() || file.substr(file.size() - kExtension.size()) != kExtension) return {};
  std::string_view stem = file.substr(0, file.size() - kExtension.size());
  auto under = [&](std::string_view folder) {
    // Strictly longer than the folder, so the index is valid and the folder's own name does not
    // count as a file in it.
    return stem.size() > folder.size() && starts_with(stem, folder) && stem[folder.size()] == '/';
  };
  if (under(kTemplates)) return std::string(stem.substr(kTemplates.size() + 1));
  // Swaps the folder for the prefix: levels/l01.json has the stem "levels/l01" and becomes
  // "Levels/l01". The + 1 skips the slash, which the prefix already carries.
  for (const Root& r : roots_)
    if (under(r.folder)) return r.prefix + std::string(stem.substr(r.folder.size() + 1));
  return {};
}

std::vector<std::string> AssetNames::template_folders() const {
  std::vector<std::string> out{std::string(kTemplates)};
  for (const Root& r : roots_) out.push_back(r.folder);
  return out;
}

// On failure file is left untouched and only error is set, as in template_file.
bool scene_file(std::string_view name, std::string& file, std::string& error) {
  if (!check_asset_path(name, error)) return false;
  file = std::string(kScenes) + "/" + std::string(name) + std::string(kExtension);
  return true;
}

}  // namespace eng
