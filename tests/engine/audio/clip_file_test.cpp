// Decoding sound files with libsndfile, and what happens with bad ones.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/audio/synth.h"
#include "engine/storage/temp_folder.h"
#include "test_sounds.h"

using namespace eng;

namespace {

// Writes 16-bit samples as a WAV file with libsndfile itself.
void write_wav(const std::filesystem::path& file, int rate, int channels, const std::vector<int16_t>& samples) {
  // For writing, libsndfile takes the rate, channel count and format from this struct, so all of
  // them are filled in before sf_open.
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  // sf_write_short counts single values, not frames, so the whole vector size is right for any
  // channel count. The size must be a multiple of the channels.
  sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
}

TEST(ClipFile, DecodesAWavWrittenByLibsndfile) {
  test::TempFolder dir;
  std::vector<int16_t> samples;
  // 2205 frames at 22050 Hz make exactly 0.1 s. The right channel is the negated left one, so
  // swapped or mixed channels would fail the sample comparison below.
  for (int i = 0; i < 2205; ++i) {
    auto v = static_cast<int16_t>(std::lround(12000 * std::sin(i * 0.0627)));
    samples.push_back(v);
    samples.push_back(static_cast<int16_t>(-v));
  }
  write_wav(dir / "tone.wav", 22050, 2, samples);
  ClipLoad load = load_clip_file(dir / "tone.wav", "sounds/tone.wav");
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.clip->name, "sounds/tone.wav");
  EXPECT_EQ(load.clip->sample_rate, 22050);
  EXPECT_EQ(load.clip->channels, 2);
  EXPECT_EQ(load.clip->frames(), 2205u);
  EXPECT_NEAR(load.clip->length(), 0.1, 1e-9);
  // The file holds 16-bit samples and so does the clip, which is why exact equality is expected
  // and no tolerance.
  EXPECT_EQ(load.clip->samples, samples);
}

TEST(ClipFile, BadFilesGiveAClearErrorNamingTheFile) {
  test::TempFolder dir;
  using namespace std::string_literals;
  // The s suffix builds a std::string of the literal's full length. A plain C string would end at
  // the first zero byte of the header.
  test::spit(dir / "junk.wav", "RIFF\x10\0\0\0WAVEfmt garbage, not a sound"s);
  test::spit(dir / "empty.ogg", "");
  // This file and the six-channel one below are well-formed WAV files, yet the loader must refuse
  // them: one has no frames, the other too many channels. The name missing.flac in the list is
  // never written at all.
  write_wav(dir / "silent.wav", 8000, 1, {});
  std::vector<int16_t> six(6 * 10, 0);
  write_wav(dir / "surround.wav", 8000, 6, six);
  for (const char* name : {"junk.wav", "empty.ogg", "missing.flac", "silent.wav", "surround.wav"}) {
    ClipLoad load = load_clip_file(dir / name);
    EXPECT_FALSE(load.ok()) << name;
    EXPECT_NE(load.error.find(name), std::string::npos) << load.error;
  }
}

TEST(ClipFile, TheLibraryLoadsFilesUnderItsRootOnce) {
  test::TempFolder dir;
  std::filesystem::create_directory(dir / "sounds");
  write_wav(dir / "sounds" / "beep.wav", 8000, 1, std::vector<int16_t>(800, 1000));
  ClipLibrary lib;
  lib.set_root(dir.path());
  std::string error;
  ClipPtr clip = lib.get("sounds/beep.wav", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, "sounds/beep.wav");
  // With the file gone from disk, only a clip held by the library can satisfy the next lookup.
  std::filesystem::remove(dir / "sounds" / "beep.wav");
  EXPECT_EQ(lib.get("sounds/beep.wav"), clip) << "kept after the first load";
  EXPECT_EQ(lib.get("sounds/gone.wav", &error), nullptr);
  EXPECT_NE(error.find("gone.wav"), std::string::npos);
}

// Without a device the synthesizer is skipped: each known sound is an empty clip of its name and
// layout, an unknown one is still refused, and files still load.
TEST(ClipFile, ASilentLibraryMakesEmptyClipsForSynthesizedSounds) {
  SynthRegistry synths;
  test::register_test_sounds(synths);
  ClipLibrary lib(synths);
  lib.set_silent(true);
  for (const SynthSound& s : synths.sounds()) {
    const std::string name = "synth/" + std::string(s.name);
    ClipPtr clip = lib.get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    // Zero frames show that the generator's output was not used, while the channel count still has
    // to come from the registered description.
    EXPECT_EQ(clip->frames(), 0u) << name;
    EXPECT_EQ(clip->channels, s.stereo ? 2 : 1) << name;
  }
  std::string error;
  EXPECT_EQ(lib.get("synth/no-such-sound", &error), nullptr);
  EXPECT_NE(error.find("no-such-sound"), std::string::npos) << error;
}

}  // namespace
