// Feeds arbitrary bytes to the "Mission.dat" reader. Beyond "no crash, no sanitizer report": a
// launch it accepts writes back to the same first 44 bytes, and fewer bytes are always refused.
#include <algorithm>
#include <cstdint>
#include <span>

#include "game/data/game_data.h"
#include "game/data/mission_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool tables = [] {
    GameData::Init();
    return true;
  }();
  (void)tables;
  const MissionRead read = DecodeMission(std::span<const uint8_t>(data, size));
  if (size < kMissionFileBytes && read.error.empty()) __builtin_trap();
  if (read.error.empty()) {
    const std::vector<uint8_t> again = EncodeMission(read.mission);
    // Floats come back bit for bit: only a NaN's payload could differ, and NaN is refused.
    if (!std::equal(again.begin(), again.end(), data)) __builtin_trap();
  }
  return 0;
}
