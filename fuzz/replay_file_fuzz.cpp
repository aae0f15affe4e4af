// Feeds arbitrary bytes to the replay reader. Beyond "no crash, no sanitizer report": the reader
// never gives more frames than the bytes hold or the limit allows, a refusal gives none, and
// what it reads writes back to bytes that read to the same frames, also through files.
#include <cstdint>
#include <span>

#include "game/flight/replay_file.h"
#include "scratch_folder.h"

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
  // One input in sixteen goes through the file as the game reads and writes it: the same frames
  // as from the bytes, and the frames written read back unchanged.
  if (size % 16 == 0) {
    static const ScratchFolder disk("replay");
    const ReplayRead fromFile = ReadReplayFile(disk.write("Replay.dat", std::span(data, size)), kMaxFrames);
    if (fromFile.refused != read.refused || !(fromFile.frames == read.frames)) __builtin_trap();
    if (!WriteReplayFile(disk.path() / "Written.dat", read.frames).empty()) __builtin_trap();
    const ReplayRead back = ReadReplayFile(disk.path() / "Written.dat", kMaxFrames);
    if (!back.problem.empty() || !(back.frames == read.frames)) __builtin_trap();
  }
  return 0;
}
