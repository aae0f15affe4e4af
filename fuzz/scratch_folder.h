#pragma once
// A folder of the fuzz process's own for the files a target reads back from disk, as the game
// reads them: under /dev/shm (or the temporary folder), named after the target and the process,
// removed at exit.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& target) {
    const std::filesystem::path shm =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    path_ = shm / ("propwash-fuzz-" + target + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes BYTES to the relative FILE, making its folders; the file's path.
  std::filesystem::path write(const std::string& file, std::span<const uint8_t> bytes) const {
    const std::filesystem::path out = path_ / file;
    std::filesystem::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out;
  }

 private:
  std::filesystem::path path_;
};
