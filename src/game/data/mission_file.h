#pragma once
// "Mission.dat": the launch of the last live flight, so that its replay can be flown again.
// Little-endian, 44 bytes: game mode, map, sky, plane (int32 each), the three campaigns'
// missions (3 x int32), the four figures (4 x float32). Written whole (a temporary file renamed
// over the old one) and checked when read: a file that is short or names what the game does not
// have is refused with the reason.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

inline constexpr char kMissionFileName[] = "Mission.dat";
inline constexpr size_t kMissionFileBytes = 44;
// No plane's figures come near this with every stage; a larger stored value marks a damaged file.
inline constexpr float kFigureLimit = 10.0f;

struct MissionFile {
  int32_t gameMode = 0;
  int32_t mapID = 0;
  int32_t skyID = 0;
  int32_t planeID = 0;
  std::array<int32_t, 3> missionID{};
  std::array<float, 4> playerSpec{};

  bool operator==(const MissionFile&) const = default;
};

std::vector<uint8_t> EncodeMission(const MissionFile& m);

struct MissionRead {
  MissionFile mission;
  std::string error;  // empty when the bytes hold a launch this game can fly
};

// Reads the first 44 bytes; fewer, or values outside the game's modes, planes, missions and
// figures (the game tables must be built), is an error.
MissionRead DecodeMission(std::span<const uint8_t> bytes);

[[nodiscard]] std::string WriteMissionFile(const std::filesystem::path& file, const MissionFile& m);
// A missing or unreadable file is an error too.
MissionRead ReadMissionFile(const std::filesystem::path& file);
