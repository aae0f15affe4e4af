#pragma once
// A host process on a Unix-domain socket (--host-socket PATH): the game listens at PATH, made
// with owner-only permissions, and takes one host at a time (of the same user). Each way one
// JSON object per line (host_protocol.h). Messages sent before a host connects wait for it.
// A host line that is too long, not JSON, an unknown call or a wrong argument is logged and
// skipped; a closed connection is logged and the game waits for the host to connect again.
// Nothing blocks: Poll, once a frame, accepts, writes what waits and reads what came.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/platform/host_bridge.h"

class SocketHost final : public HostBridge {
 public:
  // What waits to be written to the host at most; beyond it a message is dropped with a line.
  static constexpr size_t kMaxOutbox = 1 << 20;
  // What one poll reads at most, so a flooding host cannot stall a frame.
  static constexpr size_t kMaxReadPerPoll = 256 * 1024;

  SocketHost() = default;
  SocketHost(const SocketHost&) = delete;
  SocketHost& operator=(const SocketHost&) = delete;
  ~SocketHost() override;

  // Listens at path (a stale socket there is replaced; any other file is refused). Empty on
  // success, else the reason.
  std::string Listen(const std::filesystem::path& path);
  // Takes an already connected socket as the host (tests and benchmarks).
  void Adopt(int fd);
  bool Connected() const { return peer_ >= 0; }

  void Send(const HostMessage& message) override;
  std::vector<HostCall> Poll() override;

 private:
  void Accept();
  void Flush();
  void Read(std::vector<HostCall>& calls);
  void TakeLine(std::string_view line, std::vector<HostCall>& calls);
  void Drop(const char* why);

  int listener_ = -1;
  int peer_ = -1;
  std::filesystem::path path_;
  std::string inbox_;        // the start of a line not yet ended
  bool skipping_ = false;    // inside a line too long to keep, until its end
  std::string outbox_;       // lines not yet written
};
