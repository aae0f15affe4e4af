/*
 * Serves resource bytes and folder listings from disk or from a map through one interface. Both
 * listings filter with IsTextName before Stem cuts the ending, and take only direct children of
 * the folder. The disk side first refuses absolute paths and "..", which then look to the caller
 * like missing resources: nullopt or an empty list.
 */
#include "game/text/text_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

constexpr std::string_view kTextEnding = ".txt";

// Resource paths are built by the game from fixed names and folder listings; refusing
// absolute paths and ".." keeps a bad name from reaching outside the text folder anyway.
bool IsSafeRelative(const std::string& path) {
  std::filesystem::path p(path);
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool IsTextName(const std::string& file) {
  // Strictly longer, so a file named just ".txt" is not listed under an empty name.
  return file.size() > kTextEnding.size() && file.ends_with(kTextEnding);
}

// Needs a name that IsTextName accepted; a shorter one would wrap the unsigned subtraction.
std::string Stem(const std::string& file) { return file.substr(0, file.size() - kTextEnding.size()); }

}  // namespace

FileTextSource::FileTextSource(std::string root) : root_(std::move(root)) {}

std::optional<std::string> FileTextSource::Read(const std::string& path) const {
  if (!IsSafeRelative(path)) return std::nullopt;
  std::ifstream in(std::filesystem::path(root_) / path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::vector<std::string> FileTextSource::List(const std::string& folder) const {
  std::vector<std::string> names;
  if (!IsSafeRelative(folder)) return names;
  std::error_code ec;
  // With ec passed, a folder that cannot be opened yields an end iterator and the loop is skipped.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root_) / folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string file = entry.path().filename().string();
    if (IsTextName(file)) names.push_back(Stem(file));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> MemoryTextSource::Read(const std::string& path) const {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryTextSource::List(const std::string& folder) const {
  std::vector<std::string> names;  // std::map keeps them sorted
  // The slash keeps folder "en" from matching "en2/tips.txt".
  const std::string prefix = folder + "/";
  for (const auto& [path, text] : files) {
    if (!path.starts_with(prefix)) continue;
    std::string file = path.substr(prefix.size());
    // For folder "en", "en/missions/a.txt" leaves "missions/a.txt", which lies deeper and is
    // skipped.
    if (file.find('/') == std::string::npos && IsTextName(file)) names.push_back(Stem(file));
  }
  return names;
}

