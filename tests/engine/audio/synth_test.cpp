// The synthesizer's mechanism: named generators behind "synth/<name>" clips, and the building
// blocks recipes are made of. The game's own sounds are tested with the game (tests/game/sound).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/audio/synth.h"
#include "test_sounds.h"

using namespace eng;

namespace {

TEST(SynthRegistry, NamesGeneratorsInOrderAndMakesAFreshClipEachTime) {
  SynthRegistry r;
  int calls = 0;
  // Builds a generator whose four-frame mono clip holds the level in its second sample only. The
  // shared counter tells how often a generator really ran.
  auto counted = [&calls](float level) {
    return [&calls, level] {
      ++calls;
      synth::Buffer b(4, false, false);
      b.left(1) = level;
      return b;
    };
  };
  EXPECT_TRUE(r.add({"b", false, false, "first"}, counted(0.5f)));
  EXPECT_TRUE(r.add({"a", true, true, ""}, counted(0.25f)));
  // A sound without a name or without a generator is refused and leaves no entry behind, hence the
  // size of 2 below.
  EXPECT_FALSE(r.add({"", false, false, ""}, counted(1)));
  EXPECT_FALSE(r.add({"c", false, false, ""}, nullptr));
  ASSERT_EQ(r.sounds().size(), 2u);
  EXPECT_EQ(r.sounds()[0].name, "b") << "the order added, not sorted";
  ASSERT_NE(r.find("a"), nullptr);
  EXPECT_TRUE(r.find("a")->stereo);
  EXPECT_EQ(r.find("c"), nullptr);

  // The registry keeps no clips: each call runs the generator again and gives a separate object.
  // Sharing is the ClipLibrary's job, tested further down.
  ClipPtr one = r.synthesize("b"), two = r.synthesize("b");
  ASSERT_TRUE(one && two);
  EXPECT_NE(one, two);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(one->name, "synth/b");
  // Full scale is 32767, so 0.5 becomes 16383.5 and rounds to 16384.
  EXPECT_EQ(one->samples, (std::vector<int16_t>{0, 16384, 0, 0}));
  EXPECT_EQ(r.synthesize("kazoo"), nullptr);

  // The same name again replaces the sound in its place.
  EXPECT_TRUE(r.add({"b", false, false, "second"}, counted(1.0f)));
  // The size stays 2 and the entry keeps index 0, so replacing a sound does not disturb the order
  // of the list.
  ASSERT_EQ(r.sounds().size(), 2u);
  EXPECT_EQ(r.sounds()[0].description, "second");
  EXPECT_EQ(r.synthesize("b")->samples[1], 32767);
}

TEST(SynthBlocks, LoopsWrapOneShotsStopAndTheSineIsTrue) {
  synth::Buffer loop(10, false, true), once(10, false, false);
  // Both buffers have 10 frames. Frame 12 lies past the end: the loop puts it at 12 - 10 = 2, the
  // one-shot ignores it. Frame 3 is inside both.
  for (synth::Buffer* b : {&loop, &once}) {
    b->add(12, 0.5f);
    b->add(3, 0.25f);
  }
  EXPECT_FLOAT_EQ(loop.left(2), 0.5f) << "a loop wraps what rings past its end";
  EXPECT_FLOAT_EQ(once.left(2), 0.0f) << "a one-shot drops it";
  EXPECT_FLOAT_EQ(once.left(3), 0.25f);

  synth::Buffer stereo(1, true, false);
  stereo.add(0, 1.0f, synth::Buffer::pan(-1));
  EXPECT_NEAR(stereo.left(0), 1.0f, 1e-6f);
  EXPECT_NEAR(stereo.right(0), 0.0f, 1e-6f);
  // Equal power means the squares of the two gains add up to 1, so each side gets about 0.707 in
  // the centre, not 0.5.
  synth::Buffer::Pan centre = synth::Buffer::pan(0);
  EXPECT_NEAR(centre.left * centre.left + centre.right * centre.right, 1.0f, 1e-6f) << "equal power";

  // Negative phases and phases beyond one turn are included because the sine must hold for any
  // cycle count, not just 0 to 1.
  for (double cycles : {-1.3, -0.25, 0.0, 0.1, 0.5, 0.999, 7.77})
    EXPECT_NEAR(synth::sine(cycles), std::sin(synth::kTau * cycles), 2e-6) << cycles;
  // MIDI note 69 is the A at 440 Hz, and twelve semitones higher the frequency doubles.
  EXPECT_NEAR(synth::midi_hz(69), 440.0, 1e-9);
  EXPECT_NEAR(synth::midi_hz(81), 880.0, 1e-9);

  ClipPtr clip = once.to_clip("synth/x");
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->frames(), 10u);
  synth::Buffer loud(2, false, false);
  // Values beyond full scale must clamp, not wrap round. The negative side stops at -32767, so the
  // range is symmetric and the lowest 16-bit value is not used.
  loud.left(0) = 3.0f;
  loud.left(1) = -3.0f;
  EXPECT_EQ(loud.to_clip("x")->samples, (std::vector<int16_t>{32767, -32767})) << "clamped";
  // Normalizing scales by the peak: the loudest sample, 3.0, comes down to the requested 0.5.
  loud.normalize(0.5f);
  EXPECT_FLOAT_EQ(loud.left(0), 0.5f);
}

TEST(ClipLibrary, MakesEachSoundOnceAndSharesIt) {
  SynthRegistry synths;
  test::register_test_sounds(synths);
  ClipLibrary lib(synths);
  std::string error;
  ClipPtr a = lib.get("synth/test/blip", &error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->name, "synth/test/blip");
  EXPECT_EQ(lib.get("synth/test/blip"), a);
  EXPECT_EQ(lib.get("synth/kazoo", &error), nullptr);
  EXPECT_NE(error.find("kazoo"), std::string::npos);
  EXPECT_EQ(ClipLibrary(SynthRegistry()).get("synth/test/blip"), nullptr) << "another registry, other sounds";
}

TEST(ClipLibrary, RefusesNamesOutsideTheRoot) {
  ClipLibrary lib;
  lib.set_root("/nonexistent/assets");
  // The cases are an absolute path, a climb out at the start, a climb hidden behind a folder (one
  // level down, two up) and an empty name. Each must fail with a message and not just a null clip.
  for (const char* name : {"/etc/passwd", "../secret.wav", "sounds/../../x.wav", ""}) {
    std::string error;
    EXPECT_EQ(lib.get(name, &error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
