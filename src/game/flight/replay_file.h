#pragma once
// "Replay.dat": the recorded commands of the player's last flight, one PlaneControl per fixed
// step. Little-endian, no header: a signed 32-bit frame count n, then n frames of 23 bytes each
// (throttle, joystick x, y, z as 32-bit floats; gearMove, gunOn, bombdrop as one byte 0 or 1;
// sec_weapon as a signed 32-bit integer), without padding. Anything after the last frame is
// ignored.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/flight/plane_control.h"

inline constexpr char kReplayFileName[] = "Replay.dat";
inline constexpr size_t kReplayCountBytes = 4;
inline constexpr size_t kReplayFrameBytes = 23;
// No command the game's pilots give comes near this; a stored value beyond it (or not a
// number) marks a damaged file.
inline constexpr float kReplayValueLimit = 16.0f;

// The file's bytes for these frames.
std::vector<uint8_t> EncodeReplay(std::span<const PlaneControl> frames);

struct ReplayRead {
  std::vector<PlaneControl> frames;  // the whole, sound frames the bytes hold (none when refused)
  bool refused = false;              // the count cannot be right: nothing is played
  std::string problem;               // empty when every counted frame was read; else what was wrong
};

// Reads a replay of at most maxFrames frames. A negative count or one above maxFrames is
// refused; a file shorter than its count, or a frame that no pilot could have recorded (a value
// beyond kReplayValueLimit or not a number, a flag byte other than 0 or 1, an unknown weapon
// code), gives the frames before it. Never reads past the bytes.
ReplayRead DecodeReplay(std::span<const uint8_t> bytes, int maxFrames);

// Writes the file whole or not at all (a temporary file renamed over it), so a crash while
// saving keeps the previous replay. Empty on success, else the reason.
[[nodiscard]] std::string WriteReplayFile(const std::filesystem::path& file, std::span<const PlaneControl> frames);

// Reads and decodes the file; a missing or unreadable file is refused with the reason.
ReplayRead ReadReplayFile(const std::filesystem::path& file, int maxFrames);
