#pragma once
// Files written and read whole: replays, "Mission.dat", input bindings, screenshots.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Replaces file with bytes so that a crash or a power cut leaves either the old content or the
// new one, never a mix: writes a temporary file in the same folder, syncs it, renames it over
// file and syncs the folder. The folder must exist. Empty on success, else a message naming the
// file and the reason; the temporary file is removed on every failure.
[[nodiscard]] std::string write_file_atomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string write_file_atomic(const std::filesystem::path& file, std::string_view bytes);

struct FileReadResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

FileReadResult read_file(const std::filesystem::path& file);
// At most max_bytes from the start of the file: a reader that knows how much it can use never
// takes in more, however large the file has grown.
FileReadResult read_file(const std::filesystem::path& file, std::size_t max_bytes);

}  // namespace eng
