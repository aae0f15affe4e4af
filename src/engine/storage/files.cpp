/*
 * Replaces a file's content in one step, or reads a file up to a limit, through POSIX descriptors.
 * Written bytes go to a temporary name beside the target and reach the real name only by rename,
 * while a read gathers chunks into one buffer. The small helpers return 0 or an errno value, which
 * the public functions turn into a message, and Fd closes the descriptor on early returns.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

// Closes a descriptor unless it was handed over; close errors on paths that already failed
// do not matter.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now and reports the error: on some file systems a failed write shows up only here.
  int close() {
    // The descriptor is forgotten even when closing fails, so the destructor cannot close a number
    // that may by then belong to another file.
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 or an errno value. One write may take only part of the data: if 4 of 10 bytes go out,
// the next round starts at byte 4 with 6 left.
int write_all(int fd, const std::uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int fsync_retry(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// A name no other writer (another thread or a second copy of the game) uses at the same time.
fs::path temporary_beside(const fs::path& file) {
  // The process id separates running copies and the counter separates threads: "a.dat" in process
  // 42 first gives ".a.dat.tmp-42-0".
  static std::atomic<unsigned> counter{0};
  return file.parent_path() /
         fmt::format(".{}.tmp-{}-{}", file.filename().string(), static_cast<long>(::getpid()), counter.fetch_add(1));
}

}  // namespace

std::string write_file_atomic(const fs::path& file, std::span<const std::uint8_t> bytes) {
  if (file.filename().empty()) return fmt::format("cannot write {}: no file name", file.string());
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  auto fail = [&](const char* step, int err) {
    return fmt::format("cannot write {}: {} failed: {}", file.string(), step, errno_text(err));
  };

  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return fmt::format("cannot write {}: the folder {} does not exist", file.string(), folder.string());

  fs::path temp;
  Fd out;
  for (int tries = 0; out.get() < 0; ++tries) {
    temp = temporary_beside(folder / file.filename());
    // 0666 before the umask: the same permissions a plain new file would get.
    out.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // O_EXCL refuses a name left over from an earlier run, and the next round tries the next
    // counter value. Any other error ends the loop at once.
    if (out.get() < 0 && (errno != EEXIST || tries > 100)) return fail("creating a temporary file", errno);
  }
  // The error number comes in as an argument, so unlink cannot change it before the message is
  // built.
  auto fail_and_remove = [&](const char* step, int err) {
    ::unlink(temp.c_str());
    return fail(step, err);
  };
  // The data must be on disk before the rename, or a power cut could leave the real name pointing
  // at incomplete content.
  if (int err = write_all(out.get(), bytes.data(), bytes.size())) return fail_and_remove("writing", err);
  if (int err = fsync_retry(out.get())) return fail_and_remove("syncing", err);
  if (int err = out.close()) return fail_and_remove("closing", err);
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail_and_remove("replacing the old file", errno);

  // The rename is only durable once the folder's entry is on disk.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // From here on the file already has its new content, so an error means only that the replacement
  // may not survive a power cut.
  if (dir.get() < 0) return fail("opening the folder to sync it", errno);
  if (int err = fsync_retry(dir.get())) return fail("syncing the folder", err);
  return {};
}

std::string write_file_atomic(const fs::path& file, std::string_view bytes) {
  return write_file_atomic(file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

FileReadResult read_file(const fs::path& file) { return read_file(file, SIZE_MAX); }

FileReadResult read_file(const fs::path& file, std::size_t max_bytes) {
  FileReadResult result;
  auto fail = [&](const std::string& why) {
    result.bytes.clear();
    result.error = fmt::format("cannot read {}: {}", file.string(), why);
    // The lambda holds result by reference, so it has to be moved out explicitly to avoid a copy.
    return std::move(result);
  };
  Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return fail(errno_text(errno));
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) return fail(errno_text(errno));
  // Opening a folder for reading succeeds, so it is turned away here.
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  result.bytes.reserve(std::min(static_cast<size_t>(info.st_size), max_bytes));
  std::uint8_t chunk[65536];
  while (result.bytes.size() < max_bytes) {
    // The request shrinks to what the limit still allows: with max_bytes 100000 the calls ask for
    // at most 65536 and then 34464 bytes.
    ssize_t n = ::read(in.get(), chunk, std::min(sizeof chunk, max_bytes - result.bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno_text(errno));
    }
    if (n == 0) break;
    result.bytes.insert(result.bytes.end(), chunk, chunk + n);
  }
  return result;
}

}  // namespace eng
