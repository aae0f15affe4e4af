// The synthesized sounds: the same samples every run, audible, seamless where they loop,
// silent at the ends where they do not, and of the intended lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/clip_library.h"
#include "engine/audio/synth.h"

using namespace eng;

namespace {

// The allowed length of one sound in seconds. Equal bounds ask for an exact length, to which the
// test adds 1 ms of tolerance on either side.
struct Expect {
  const char* name;
  double min_seconds, max_seconds;
};

// Loops are whole periods of their rhythm: exact lengths. One-shots fit what plays them (the gear
// sound must end within the 2 s gear movement; a click must be short).
const Expect kLengths[] = {
    {"engine", 1.0, 1.0},         {"gun", 0.6, 0.6},          {"fire", 2.0, 2.0},
    {"explosion", 2.0, 4.0},      {"hit", 0.1, 0.5},          {"gear", 1.5, 2.0},
    {"splash", 0.8, 2.0},         {"chime", 0.5, 1.5},        {"click", 0.02, 0.1},
    {"refuse", 0.2, 0.6},         {"stamp", 0.3, 0.8},        {"gain", 0.3, 0.8},
    {"music/menu", 8 * 4 * 60 / 92.0, 8 * 4 * 60 / 92.0 + 0.01},
    {"music/flight1", 16.0, 16.0}, {"music/flight2", 8 * 4 * 60 / 132.0 - 0.01, 8 * 4 * 60 / 132.0 + 0.01},
    {"music/flight3", 8 * 4 * 60 / 112.0 - 0.01, 8 * 4 * 60 / 112.0 + 0.01},
    {"music/victory", 4.0, 12.0}, {"music/defeat", 4.0, 15.0},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the sound's name in place
// of the struct's raw bytes.
void PrintTo(const Expect& e, std::ostream* os) { *os << e.name; }

// Samples are interleaved by channel: frame 3, channel 1 of a stereo clip is index 3 * 2 + 1 = 7.
// Dividing by 32767 maps that value to 1.0, so a sample of -32768 would exceed the peak limit of
// 1.
float sample(const AudioClip& c, size_t frame, int ch) {
  return c.samples[frame * static_cast<size_t>(c.channels) + static_cast<size_t>(ch)] / 32767.0f;
}

// Equal counts together with a lookup of each table name tie the two lists: a sound added to the
// synthesizer needs a row in kLengths too.
TEST(Synth, EverySoundIsListedWithItsExpectedLength) {
  ASSERT_EQ(synth_sounds().size(), std::size(kLengths));
  for (const Expect& e : kLengths) EXPECT_NE(find_synth_sound(e.name), nullptr) << e.name;
  EXPECT_EQ(synthesize("kazoo"), nullptr);
}

class EverySound : public ::testing::TestWithParam<Expect> {};

TEST_P(EverySound, IsDeterministicAudibleAndClickFree) {
  const Expect& e = GetParam();
  const SynthSound* info = find_synth_sound(e.name);
  ASSERT_NE(info, nullptr);
  ClipPtr a = synthesize(e.name);
  ClipPtr b = synthesize(e.name);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->samples, b->samples) << "the same samples on every call";
  EXPECT_EQ(a->channels, info->stereo ? 2 : 1);
  EXPECT_GE(a->length(), e.min_seconds - 1e-3);
  EXPECT_LE(a->length(), e.max_seconds + 1e-3);

  const size_t n = a->frames();
  for (int ch = 0; ch < a->channels; ++ch) {
    // Levels are taken per channel, so a silent side of a stereo sound cannot hide behind the
    // other one.
    double sum = 0;
    float peak = 0, biggest_step = 0;
    for (size_t i = 0; i < n; ++i) {
      float v = sample(*a, i, ch);
      sum += double(v) * v;
      peak = std::max(peak, std::fabs(v));
      // The first frame has no predecessor, and i - 1 would wrap around there because size_t is
      // unsigned.
      if (i > 0) biggest_step = std::max(biggest_step, std::fabs(v - sample(*a, i - 1, ch)));
    }
    double rms = std::sqrt(sum / n);
    EXPECT_GT(peak, 0.3f) << e.name << " channel " << ch;
    // The peak alone would accept a lone spike: one sample of 0.3 among 8000 silent ones has an
    // RMS of about 0.003 and fails here.
    EXPECT_GT(rms, 0.02) << e.name << " channel " << ch;
    EXPECT_LE(peak, 1.0f);
    float first = sample(*a, 0, ch), last = sample(*a, n - 1, ch);
    if (info->loop) {
      // The seam is one more sample step, no larger than the sound's own steps.
      float seam = std::fabs(first - last);
      EXPECT_LT(seam, 0.05f) << e.name << " loop seam, channel " << ch;
      // The fixed limit catches a jump in a sound with large steps of its own; this relative one
      // catches a jump in a smooth sound.
      EXPECT_LE(seam, biggest_step) << e.name;
    } else {
      EXPECT_LT(std::fabs(first), 0.01f) << e.name << " starts in silence";
      EXPECT_LT(std::fabs(last), 0.01f) << e.name << " ends in silence";
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "music/menu"
// becomes "music_menu".
INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(kLengths), [](const ::testing::TestParamInfo<Expect>& param) {
  std::string name = param.param.name;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

TEST(ClipLibrary, MakesEachSoundOnceAndSharesIt) {
  ClipLibrary lib;
  std::string error;
  ClipPtr a = lib.get("synth/click", &error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->name, "synth/click");
  // Comparing the pointers, not the samples, shows that the second request returns the same clip
  // object.
  EXPECT_EQ(lib.get("synth/click"), a);
  EXPECT_EQ(lib.get("synth/kazoo", &error), nullptr);
  EXPECT_NE(error.find("kazoo"), std::string::npos);
}

TEST(ClipLibrary, RefusesNamesOutsideTheRoot) {
  ClipLibrary lib;
  lib.set_root("/nonexistent/assets");
  // The names are an absolute path, a direct climb, a climb hidden behind a folder (into sounds,
  // back to the root, then above it) and an empty name.
  for (const char* name : {"/etc/passwd", "../secret.wav", "sounds/../../x.wav", ""}) {
    // Declared inside the loop so that a message left by an earlier name cannot satisfy the check.
    std::string error;
    EXPECT_EQ(lib.get(name, &error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
