// fuzz_replay_file_seeds DIR: writes replay files as the game writes them into DIR.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/flight/replay_file.h"
#include "seed_file.h"

namespace {

// A flight's worth of commands: a climb, turns, bursts of fire, a gear toggle and releases.
std::vector<PlaneControl> Flight(size_t steps) {
  std::vector<PlaneControl> frames(steps);
  for (size_t k = 0; k < steps; ++k) {
    const float t = static_cast<float>(k);
    frames[k] = {std::fmin(1.0f, t * 0.03f), {0.4f * std::sin(t * 0.01f), -0.2f, 0.1f * std::cos(t * 0.02f)},
                 k == 40, (k / 30) % 2 == 0, k % 150 == 0, static_cast<int>(k / 100) % 5};
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<PlaneControl> none;
  bool ok = WriteSeed(dir, "empty_flight", EncodeReplay(none)) && WriteSeed(dir, "two_frames", EncodeReplay(Flight(2))) &&
            WriteSeed(dir, "short_flight", EncodeReplay(Flight(400)));
  std::vector<uint8_t> cut = EncodeReplay(Flight(20));
  cut.resize(cut.size() - 9);
  ok = ok && WriteSeed(dir, "cut_flight", cut);
  if (!ok) {
    std::fprintf(stderr, "cannot write the seeds into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
