#pragma once
// Where the text resources come from. The game reads them from the assets folder; tests and
// tools hand them over from memory. Paths are relative and use '/', e.g. "en/menu_dynamic.txt".
#include <map>
#include <optional>
#include <string>
#include <vector>

class TextSource {
 public:
  virtual ~TextSource() = default;
  // The raw bytes of one resource; nullopt when it does not exist or cannot be read.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  // The names, without the ".txt" ending, of the text resources directly inside a folder,
  // sorted so that every run sees them in the same order. Empty when the folder is missing.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
};

// Resources under a folder on disk (the game's "assets/text").
class FileTextSource final : public TextSource {
 public:
  explicit FileTextSource(std::string root);
  std::optional<std::string> Read(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;

 private:
  std::string root_;
};

// Resources held in memory, keyed by their relative path.
class MemoryTextSource final : public TextSource {
 public:
  std::map<std::string, std::string> files;

  std::optional<std::string> Read(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;
};

