/*
 * Turns the settings of a launch into a block of eleven 32-bit words and back, and stores that
 * block on disk. Words fixes the order for writing and DecodeMission repeats it by index for
 * reading, so a change of layout must touch both, along with kMissionFileBytes. Check runs on
 * decoded values only; encoding takes the mission as it is.
 */
#include "game/data/mission_file.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "engine/storage/files.h"
#include "game/data/game_data.h"
#include "game/data/game_modes.h"

namespace {

// Shifting fixes the byte order whatever the host's own: mode 10 is stored as 0A 00 00 00.
void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  uint32_t v = 0;
  // The cast comes before the shift because a byte of 0x80 or more moved up 24 bits would not fit
  // a signed int.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return v;
}

// The values the file stores, in their order.
std::array<uint32_t, 11> Words(const MissionFile& m) {
  // bit_cast keeps a figure's exact bits, where static_cast would cut 0.16 to 0.
  return {static_cast<uint32_t>(m.gameMode),     static_cast<uint32_t>(m.mapID),
          static_cast<uint32_t>(m.skyID),        static_cast<uint32_t>(m.planeID),
          static_cast<uint32_t>(m.missionID[0]), static_cast<uint32_t>(m.missionID[1]),
          static_cast<uint32_t>(m.missionID[2]), std::bit_cast<uint32_t>(m.playerSpec[0]),
          std::bit_cast<uint32_t>(m.playerSpec[1]), std::bit_cast<uint32_t>(m.playerSpec[2]),
          std::bit_cast<uint32_t>(m.playerSpec[3])};
}

std::string Check(const MissionFile& m) {
  // Narrower than IsCampaignMode: modes 3 to 9 have no missions and are refused.
  const bool campaign = m.gameMode >= 0 && m.gameMode < kCampaignCount;
  if (!campaign && m.gameMode != kSurvivalMode && m.gameMode != kFreeFlightMode)
    return fmt::format("game mode {} is no mode a flight is launched in", m.gameMode);
  if (m.planeID < 0 || m.planeID >= static_cast<int>(GameData::planeData.size()))
    return fmt::format("plane {} does not exist", m.planeID);
  if (m.mapID < 0 || m.skyID < 0) return fmt::format("map {} or sky {} does not exist", m.mapID, m.skyID);
  // All three missions must exist whatever the mode, so a free flight needs valid indexes too.
  for (int c = 0; c < kCampaignCount; ++c) {
    const int missions = static_cast<int>(GameData::campaignData[static_cast<size_t>(c)].missionData.size());
    const int id = m.missionID[static_cast<size_t>(c)];
    if (id < 0 || id >= missions) return fmt::format("mission {} of campaign {} does not exist", id, c);
  }
  for (int i = 0; i < 4; ++i) {
    const float f = m.playerSpec[static_cast<size_t>(i)];
    // NaN fails both range comparisons and would slip through without isfinite.
    if (!std::isfinite(f) || f < 0 || f > kFigureLimit) return fmt::format("figure {} holds {}", i, f);
  }
  return {};
}

}  // namespace

std::vector<uint8_t> EncodeMission(const MissionFile& m) {
  std::vector<uint8_t> bytes(kMissionFileBytes);
  const std::array<uint32_t, 11> words = Words(m);
  for (size_t i = 0; i < words.size(); ++i) PutU32(bytes.data() + 4 * i, words[i]);
  return bytes;
}

MissionRead DecodeMission(std::span<const uint8_t> bytes) {
  MissionRead r;
  if (bytes.size() < kMissionFileBytes) {
    r.error = fmt::format("{} bytes, fewer than the {} of a launch", bytes.size(), kMissionFileBytes);
    return r;
  }
  // The highest index used is 10, which reads bytes 40 to 43, just inside the length checked
  // above.
  auto word = [&](size_t i) { return GetU32(bytes.data() + 4 * i); };
  MissionFile& m = r.mission;
  m.gameMode = static_cast<int32_t>(word(0));
  m.mapID = static_cast<int32_t>(word(1));
  m.skyID = static_cast<int32_t>(word(2));
  m.planeID = static_cast<int32_t>(word(3));
  for (size_t c = 0; c < 3; ++c) m.missionID[c] = static_cast<int32_t>(word(4 + c));
  for (size_t i = 0; i < 4; ++i) m.playerSpec[i] = std::bit_cast<float>(word(7 + i));
  // The mission stays filled in even when refused, so callers must look at error first.
  r.error = Check(m);
  return r;
}

std::string WriteMissionFile(const std::filesystem::path& file, const MissionFile& m) {
  return eng::write_file_atomic(file, EncodeMission(m));
}

MissionRead ReadMissionFile(const std::filesystem::path& file) {
  eng::FileReadResult read = eng::read_file(file, kMissionFileBytes);
  if (!read.ok()) {
    MissionRead r;
    r.error = read.error;
    return r;
  }
  return DecodeMission(read.bytes);
}
