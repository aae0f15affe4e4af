/*
 * Runs the game's end of a line-based channel to a separate host process. Listen opens the socket;
 * after that each Poll accepts a host if none is connected, writes what waits in outbox_, then
 * reads bytes, cuts them at newlines and parses them into calls. Send appends to the same outbox_
 * and tries to write at once. Both descriptors are non-blocking, and -1 marks one that is not
 * open. A connection that breaks goes through Drop, after which a later Poll can accept again.
 */
#include "game/platform/socket_host.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "game/platform/host_protocol.h"

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Adds to the flags already set instead of replacing them. On Linux an accepted socket does not
// inherit O_NONBLOCK from its listener, so Adopt needs this as well as Listen. FD_CLOEXEC keeps
// the descriptor out of programs the game starts.
void SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Reads errno, so it must run before any other call that may change it.
std::string Reason() { return std::strerror(errno); }

}  // namespace

SocketHost::~SocketHost() {
  if (peer_ >= 0) close(peer_);
  // Set only by a Listen that succeeded, so after a failed one nothing is unlinked.
  if (listener_ >= 0) {
    close(listener_);
    // Only our socket goes; whatever has taken its place since stays.
    struct stat info{};
    if (lstat(path_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) unlink(path_.c_str());
  }
}

std::string SocketHost::Listen(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  // The >= leaves room for the terminating zero: with Linux's 108-byte sun_path the longest name
  // is 107 bytes.
  if (name.empty() || name.size() >= sizeof(address.sun_path))
    return "the socket path '" + name + "' is empty or longer than " + std::to_string(sizeof(address.sun_path) - 1) +
           " bytes";
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  // Only a socket left by an earlier run is replaced: the option never removes another file.
  struct stat existing{};
  // lstat looks at a symbolic link itself, so a link is refused as not a socket, even when it
  // points to one.
  if (lstat(name.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) return "'" + name + "' exists and is not a socket";
    if (unlink(name.c_str()) != 0) return "the old socket '" + name + "' could not be removed: " + Reason();
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "no socket: " + Reason();
  // Created owner-only from the start: no moment in which another user could connect.
  const mode_t old_mask = umask(0077);
  const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  // The mask belongs to the whole process, so it is put back before the result of bind is even
  // looked at.
  umask(old_mask);
  if (bound != 0 || chmod(name.c_str(), kOwnerOnly) != 0 || listen(fd, 1) != 0) {
    // Put together before close, which could overwrite errno.
    std::string error = "cannot listen at '" + name + "': " + Reason();
    close(fd);
    return error;
  }
  SetNonBlocking(fd);
  listener_ = fd;
  path_ = path;
  eng::log_info("host: listening at {}", name);
  return {};
}

// Takes ownership of fd: Drop, the destructor or the next Adopt closes it. The half-read line of
// an earlier host is thrown away so that it cannot run into the new host's first bytes.
void SocketHost::Adopt(int fd) {
  if (peer_ >= 0) close(peer_);
  SetNonBlocking(fd);
  peer_ = fd;
  inbox_.clear();
  skipping_ = false;
}

void SocketHost::Accept() {
  // While one host is connected, another stays in the listen queue until the first is dropped.
  if (listener_ < 0 || peer_ >= 0) return;
  const int fd = accept(listener_, nullptr, nullptr);
  if (fd < 0) return;  // nobody waiting
  ucred peer{};
  socklen_t size = sizeof(peer);
  // The kernel supplies these credentials, as they stood when the host connected.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
    eng::log_warn("host: a connection from user {} was refused; only this user's host may connect", peer.uid);
    close(fd);
    return;
  }
  eng::log_info("host: a host connected (process {})", peer.pid);
  Adopt(fd);
}

// Needs an open peer_. Setting it to -1 is also what ends the loop in Flush.
void SocketHost::Drop(const char* why) {
  eng::log_warn("host: {}; the game goes on and waits for a host to connect again", why);
  close(peer_);
  peer_ = -1;
  inbox_.clear();
  skipping_ = false;
}

void SocketHost::Send(const HostMessage& message) {
  std::string line = EncodeHostMessage(message);
  // The 1 is the newline. A message is queued whole or not at all.
  if (outbox_.size() + line.size() + 1 > kMaxOutbox) {
    eng::log_warn("host: {} bytes wait for the host already; the message \"{}\" is dropped", outbox_.size(), message.name);
    return;
  }
  outbox_ += line;
  outbox_ += '\n';
  Flush();
}

void SocketHost::Flush() {
  while (peer_ >= 0 && !outbox_.empty()) {
    // Without MSG_NOSIGNAL, writing to a host that has gone would raise SIGPIPE, which ends the
    // process by default; here it is an error that leads to Drop. send may take only part, and
    // just that part is erased.
    const ssize_t sent = send(peer_, outbox_.data(), outbox_.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      outbox_.erase(0, static_cast<size_t>(sent));
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;  // the host reads slower than we write: the rest goes at the next poll
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else {
      Drop("the host's connection broke while writing");
    }
  }
}

void SocketHost::TakeLine(std::string_view line, std::vector<HostCall>& calls) {
  // Lets a host end its lines with "\r\n"; empty lines are passed over without a log entry.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return;
  ParsedHostLine parsed = ParseHostLine(line);
  if (parsed.ok) calls.push_back(std::move(parsed.call));
  else eng::log_warn("host: a line was ignored: {}", parsed.error);
}

void SocketHost::Read(std::vector<HostCall>& calls) {
  char buffer[16 * 1024];
  size_t total = 0;
  // Once the limit is reached, the remaining bytes stay in the socket's buffer for the next poll.
  while (peer_ >= 0 && total < kMaxReadPerPoll) {
    const ssize_t got = recv(peer_, buffer, sizeof(buffer), 0);
    if (got == 0) {
      Drop("the host closed the channel");
      return;
    }
    if (got < 0) {
      if (errno == EINTR) continue;
      // EAGAIN only means that nothing more has arrived, the usual end of a read.
      if (errno != EAGAIN && errno != EWOULDBLOCK) Drop("the host's connection broke while reading");
      return;
    }
    total += static_cast<size_t>(got);
    std::string_view chunk(buffer, static_cast<size_t>(got));
    // A chunk may hold several lines or a piece of one. With "xy" in inbox_, the chunk "ab\ncd"
    // yields the line "xyab" and leaves "cd" in inbox_.
    while (!chunk.empty()) {
      const size_t end = chunk.find('\n');
      const std::string_view part = chunk.substr(0, end);
      if (skipping_) {
        if (end != std::string_view::npos) skipping_ = false;
      } else if (inbox_.size() + part.size() > kMaxHostLine) {
        eng::log_warn("host: a line longer than {} bytes was ignored", kMaxHostLine);
        inbox_.clear();
        // If the newline is already in this chunk the long line ends here; if not, later pieces
        // are discarded up to it, so the warning comes once per line.
        skipping_ = end == std::string_view::npos;
      } else if (end == std::string_view::npos) {
        inbox_ += part;
      } else if (inbox_.empty()) {
        // A line that lies whole in the buffer is parsed in place, without a copy through inbox_.
        TakeLine(part, calls);
      } else {
        inbox_ += part;
        TakeLine(inbox_, calls);
        inbox_.clear();
      }
      if (end == std::string_view::npos) break;
      chunk.remove_prefix(end + 1);
    }
  }
}

std::vector<HostCall> SocketHost::Poll() {
  std::vector<HostCall> calls;
  // Accepting first lets a new host get the waiting messages in the same poll. Calls read before a
  // connection breaks are still returned.
  Accept();
  Flush();
  Read(calls);
  return calls;
}
