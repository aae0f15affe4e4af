/*
 * Turns recorded commands into replay bytes and back, and moves those bytes to and from disk.
 * Encoding and decoding work on memory alone, and the two file functions wrap them. Both
 * directions use the same fixed offsets within a frame, so a change to one has to be made in the
 * other and in the size constants. Reading distinguishes a refused file, which gives no frames,
 * from a damaged or short one, which gives the sound frames at its start.
 */
#include "game/flight/replay_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/storage/files.h"

namespace {

// Shifting makes the byte order the same on every machine: 300 is stored as 44, 1, 0, 0.
void PutU32(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v >> 16);
  at[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

// Copies the bit pattern, so a float comes back exactly as it was recorded.
void PutFloat(uint8_t* at, float f) {
  uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  PutU32(at, v);
}

float GetFloat(const uint8_t* at) {
  const uint32_t v = GetU32(at);
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

bool Plausible(float f) { return std::isfinite(f) && std::fabs(f) <= kReplayValueLimit; }

bool KnownWeapon(int code) { return code >= SecWeapon::GunsOnly && code <= SecWeapon::FliesRoute; }

// One frame from its 23 bytes; false when no pilot could have recorded it.
bool ReadFrame(const uint8_t* at, PlaneControl& out) {
  // The fields are filled before they are checked, so after a false return the frame holds
  // unchecked values and the caller has to discard it.
  out.throttle = GetFloat(at);
  out.joystick = {GetFloat(at + 4), GetFloat(at + 8), GetFloat(at + 12)};
  // Kept as bytes until checked, so that a value such as 2 is caught as damage and not read as
  // true.
  const uint8_t gear = at[16], gun = at[17], drop = at[18];
  out.sec_weapon = static_cast<int32_t>(GetU32(at + 19));
  if (!Plausible(out.throttle) || !Plausible(out.joystick.x) || !Plausible(out.joystick.y) || !Plausible(out.joystick.z))
    return false;
  if (gear > 1 || gun > 1 || drop > 1 || !KnownWeapon(out.sec_weapon)) return false;
  out.gearMove = gear == 1;
  out.gunOn = gun == 1;
  out.bombdrop = drop == 1;
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeReplay(std::span<const PlaneControl> frames) {
  // Two frames take 4 + 2 * 23 = 50 bytes.
  std::vector<uint8_t> bytes(kReplayCountBytes + kReplayFrameBytes * frames.size());
  PutU32(bytes.data(), static_cast<uint32_t>(static_cast<int32_t>(frames.size())));
  uint8_t* at = bytes.data() + kReplayCountBytes;
  for (const PlaneControl& f : frames) {
    PutFloat(at, f.throttle);
    PutFloat(at + 4, f.joystick.x);
    PutFloat(at + 8, f.joystick.y);
    PutFloat(at + 12, f.joystick.z);
    at[16] = f.gearMove ? 1 : 0;
    at[17] = f.gunOn ? 1 : 0;
    at[18] = f.bombdrop ? 1 : 0;
    PutU32(at + 19, static_cast<uint32_t>(f.sec_weapon));
    at += kReplayFrameBytes;
  }
  return bytes;
}

ReplayRead DecodeReplay(std::span<const uint8_t> bytes, int maxFrames) {
  ReplayRead r;
  if (bytes.size() < kReplayCountBytes) {
    r.refused = true;
    r.problem = fmt::format("{} bytes cannot hold the frame count", bytes.size());
    return r;
  }
  const auto count = static_cast<int32_t>(GetU32(bytes.data()));
  // Checked before the frames are allocated, so a damaged count cannot ask for a huge amount of
  // memory.
  if (count < 0 || count > maxFrames) {
    r.refused = true;
    r.problem = fmt::format("the frame count {} is outside 0 to {}", count, maxFrames);
    return r;
  }
  // Whole frames only: 60 bytes leave 56 after the count, which is 2 frames and a tail that is
  // dropped. With a count of 5, 2 are read and 3 reported missing.
  const size_t whole = (bytes.size() - kReplayCountBytes) / kReplayFrameBytes;
  const size_t wanted = static_cast<size_t>(count);
  const size_t available = std::min(wanted, whole);
  r.frames.resize(available);
  const uint8_t* at = bytes.data() + kReplayCountBytes;
  for (size_t k = 0; k < available; ++k, at += kReplayFrameBytes) {
    if (!ReadFrame(at, r.frames[k])) {
      // Drops frame k along with everything after it, leaving the k sound ones.
      r.frames.resize(k);
      r.problem = fmt::format("frame {} of {} is damaged; the {} before it are played", k, count, k);
      return r;
    }
  }
  if (available < wanted)
    r.problem = fmt::format("the file holds {} of its {} frames; the missing {} are not played", available, count,
                            wanted - available);
  return r;
}

std::string WriteReplayFile(const std::filesystem::path& file, std::span<const PlaneControl> frames) {
  const std::vector<uint8_t> bytes = EncodeReplay(frames);
  return eng::write_file_atomic(file, bytes);
}

ReplayRead ReadReplayFile(const std::filesystem::path& file, int maxFrames) {
  // The count and maxFrames frames: whatever follows is never played.
  const size_t enough = kReplayCountBytes + kReplayFrameBytes * static_cast<size_t>(std::max(maxFrames, 0));
  eng::FileReadResult read = eng::read_file(file, enough);
  if (!read.ok()) {
    ReplayRead r;
    r.refused = true;
    r.problem = read.error;
    return r;
  }
  return DecodeReplay(read.bytes, maxFrames);
}
