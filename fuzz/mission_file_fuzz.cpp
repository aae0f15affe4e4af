// Feeds arbitrary bytes to the "Mission.dat" reader. Beyond "no crash, no sanitizer report": a
// launch it accepts writes back to the same first 44 bytes, fewer bytes are always refused, and
// reading and writing through files gives the same answers.
#include <algorithm>
#include <cstdint>
#include <span>

#include "game/data/game_data.h"
#include "game/data/mission_file.h"
#include "scratch_folder.h"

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
  // One input in sixteen goes through the file as the game reads and writes it: the same answer
  // as from the bytes, and a launch written reads back unchanged.
  if (size % 16 == 0) {
    static const ScratchFolder disk("mission");
    const MissionRead fromFile = ReadMissionFile(disk.write("Mission.dat", std::span(data, size)));
    if (fromFile.error.empty() != read.error.empty()) __builtin_trap();
    if (read.error.empty()) {
      if (!(fromFile.mission == read.mission)) __builtin_trap();
      if (!WriteMissionFile(disk.path() / "Written.dat", read.mission).empty()) __builtin_trap();
      const MissionRead back = ReadMissionFile(disk.path() / "Written.dat");
      if (!back.error.empty() || !(back.mission == read.mission)) __builtin_trap();
    }
  }
  return 0;
}
