// Feeds arbitrary bytes to the replay reader. Beyond "no crash, no sanitizer report": the reader
// never gives more frames than the bytes hold or the limit allows, a refusal gives none, and
// what it reads writes back to bytes that read to the same frames.
#include <cstdint>
#include <span>

#include "game/flight/replay_file.h"

namespace {
constexpr int kMaxFrames = 108000;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ReplayRead read = DecodeReplay(std::span<const uint8_t>(data, size), kMaxFrames);
  if (read.frames.size() > static_cast<size_t>(kMaxFrames)) __builtin_trap();
  if (!read.frames.empty() && size < kReplayCountBytes + read.frames.size() * kReplayFrameBytes) __builtin_trap();
  if (read.refused && !read.frames.empty()) __builtin_trap();
  if (!read.refused) {
    const ReplayRead again = DecodeReplay(EncodeReplay(read.frames), kMaxFrames);
    if (!again.problem.empty() || !(again.frames == read.frames)) __builtin_trap();
  }
  return 0;
}
