// The game's synthesized sounds: exactly the samples they have always had (a hash of each,
// taken when the recipes left the engine), the same every run, audible, seamless where they
// loop, silent at the ends where they do not, and of the intended lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/synth.h"
#include "game/sound/game_sounds.h"

using namespace eng;

namespace {

struct Expect {
  const char* name;
  double min_seconds, max_seconds;
  uint64_t samples_hash;  // FNV-1a of the 16-bit samples, little-endian, interleaved
};

// Loops are whole periods of their rhythm: exact lengths. One-shots fit what plays them (the gear
// sound must end within the 2 s gear movement; a click must be short).
const Expect kLengths[] = {
    {"engine", 1.0, 1.0, 0xa79a93c17cf22b05ULL},
    {"gun", 0.6, 0.6, 0xf2d91e52fe8b15ecULL},
    {"fire", 2.0, 2.0, 0x499cbaee5baf392eULL},
    {"explosion", 2.0, 4.0, 0x31e645bdefd63b6eULL},
    {"hit", 0.1, 0.5, 0xb8107263a030a815ULL},
    {"gear", 1.5, 2.0, 0x0658f4aa7eff1f1cULL},
    {"splash", 0.8, 2.0, 0xd128d08fcff1f1c7ULL},
    {"chime", 0.5, 1.5, 0xa6a4c5ac5529d0a2ULL},
    {"click", 0.02, 0.1, 0xbe0eeb044e4e46f5ULL},
    {"refuse", 0.2, 0.6, 0xb155f9123aa4686fULL},
    {"stamp", 0.3, 0.8, 0x9bc6f562be231b7dULL},
    {"gain", 0.3, 0.8, 0x387a20ce66b0533cULL},
    {"music/menu", 8 * 4 * 60 / 92.0, 8 * 4 * 60 / 92.0 + 0.01, 0x78b037b18148a201ULL},
    {"music/flight1", 16.0, 16.0, 0xe726263730e181f8ULL},
    {"music/flight2", 8 * 4 * 60 / 132.0 - 0.01, 8 * 4 * 60 / 132.0 + 0.01, 0x6a07b1cb890ffb41ULL},
    {"music/flight3", 8 * 4 * 60 / 112.0 - 0.01, 8 * 4 * 60 / 112.0 + 0.01, 0x765e043aab88bf07ULL},
    {"music/victory", 4.0, 12.0, 0xe0f5d5a2497a3c8eULL},
    {"music/defeat", 4.0, 15.0, 0x150c1fd2e0a7227cULL},
};

void PrintTo(const Expect& e, std::ostream* os) { *os << e.name; }

uint64_t fnv1a(const std::vector<int16_t>& samples) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (int16_t v : samples) {
    const auto u = static_cast<uint16_t>(v);
    for (uint16_t byte : {static_cast<uint16_t>(u & 0xff), static_cast<uint16_t>(u >> 8)}) {
      h ^= byte;
      h *= 0x100000001b3ULL;
    }
  }
  return h;
}

const SynthRegistry& game_sounds() {
  static const SynthRegistry registry = [] {
    SynthRegistry r;
    register_game_sounds(r);
    return r;
  }();
  return registry;
}

float sample(const AudioClip& c, size_t frame, int ch) {
  return c.samples[frame * static_cast<size_t>(c.channels) + static_cast<size_t>(ch)] / 32767.0f;
}

TEST(GameSounds, EverySoundIsListedOnceInItsOrder) {
  ASSERT_EQ(game_sounds().sounds().size(), std::size(kLengths)) << "no name given twice, none missing";
  for (size_t i = 0; i < std::size(kLengths); ++i) EXPECT_EQ(game_sounds().sounds()[i].name, kLengths[i].name);
  SynthRegistry twice;
  register_game_sounds(twice);
  register_game_sounds(twice);
  EXPECT_EQ(twice.sounds().size(), std::size(kLengths)) << "registering again changes nothing";
}

class EverySound : public ::testing::TestWithParam<Expect> {};

TEST_P(EverySound, IsDeterministicAudibleAndClickFree) {
  const Expect& e = GetParam();
  const SynthSound* info = game_sounds().find(e.name);
  ASSERT_NE(info, nullptr);
  ClipPtr a = game_sounds().synthesize(e.name);
  ClipPtr b = game_sounds().synthesize(e.name);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->samples, b->samples) << "the same samples on every call";
  EXPECT_EQ(fnv1a(a->samples), e.samples_hash) << e.name << ": not the samples it always had";
  EXPECT_EQ(a->sample_rate, 44100);
  EXPECT_EQ(a->channels, info->stereo ? 2 : 1);
  EXPECT_GE(a->length(), e.min_seconds - 1e-3);
  EXPECT_LE(a->length(), e.max_seconds + 1e-3);

  const size_t n = a->frames();
  for (int ch = 0; ch < a->channels; ++ch) {
    double sum = 0;
    float peak = 0, biggest_step = 0;
    for (size_t i = 0; i < n; ++i) {
      float v = sample(*a, i, ch);
      sum += double(v) * v;
      peak = std::max(peak, std::fabs(v));
      if (i > 0) biggest_step = std::max(biggest_step, std::fabs(v - sample(*a, i - 1, ch)));
    }
    double rms = std::sqrt(sum / n);
    EXPECT_GT(peak, 0.3f) << e.name << " channel " << ch;
    EXPECT_GT(rms, 0.02) << e.name << " channel " << ch;
    EXPECT_LE(peak, 1.0f);
    float first = sample(*a, 0, ch), last = sample(*a, n - 1, ch);
    if (info->loop) {
      // The seam is one more sample step, no larger than the sound's own steps.
      float seam = std::fabs(first - last);
      EXPECT_LT(seam, 0.05f) << e.name << " loop seam, channel " << ch;
      EXPECT_LE(seam, biggest_step) << e.name;
    } else {
      EXPECT_LT(std::fabs(first), 0.01f) << e.name << " starts in silence";
      EXPECT_LT(std::fabs(last), 0.01f) << e.name << " ends in silence";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(kLengths), [](const ::testing::TestParamInfo<Expect>& param) {
  std::string name = param.param.name;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

}  // namespace
