#pragma once
// The host channel's lines: one JSON object per line each way.
//   game to host: {"message": "csSetTime", "arg": 5400.5}     (no "arg" for a message without one)
//   host to game: {"call": "jsProductReceived", "arg": 3}
// Byte blocks travel as base64 text. The host's lines are outside input: bounded in length and
// checked for the entry point's name and its argument's kind before anything reaches the bridge.
#include <cstddef>
#include <string>
#include <string_view>

#include "game/platform/host_bridge.h"

// The longest line the game reads from the host; a cloud block of 8800 bytes is 11,736 characters.
inline constexpr size_t kMaxHostLine = 16 * 1024;
// The largest byte block a host may hand over: the largest accepted save record.
inline constexpr size_t kMaxHostBlock = 8800;

struct ParsedHostLine {
  bool ok = false;
  HostCall call;      // when ok
  std::string error;  // why not, for the log
};

// The line for a message, without its newline.
std::string EncodeHostMessage(const HostMessage& message);
// One line of the host (without its newline).
ParsedHostLine ParseHostLine(std::string_view line);
// The line for a call, as a host writes it (the built-in host and tests).
std::string EncodeHostCall(const HostCall& call);
