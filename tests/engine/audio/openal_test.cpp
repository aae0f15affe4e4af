// The OpenAL backend through OpenAL Soft's own silent output, so no sound card is needed. Where
// that output is not available the engine must fall back to the null device; either way the
// voices' logical state is the same.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "test_sounds.h"

using namespace eng;

namespace {

TEST(OpenAl, DeviceOrFallbackKeepsTheSameVoiceState) {
  test::register_test_sounds();
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  // The driver variable is set before this call because OpenAL Soft reads it from the environment
  // when it starts up.
  audio().open(AudioOptions{});
  audio().set_paused(false);
  SCOPED_TRACE(std::string(audio().device_name()));
  {
    // The inner block destroys the scene, and its sources with it, before the device is closed
    // below.
    Scene scene;
    GameObject& cam = scene.create_object("Camera");
    cam.add_component<AudioListener>();
    cam.transform().set_euler_angles({0, 90, 0});
    auto voice = [&](const char* clip, bool loop, Vec3 at, float blend) {
      GameObject& go = scene.create_object(clip);
      go.transform().set_position(at);
      auto* s = go.add_component<AudioSource>();
      s->set_play_on_awake(false);
      s->set_clip(clip_library().get(clip));
      s->set_loop(loop);
      s->set_spatial_blend(blend);
      s->play();
      return s;
    };
    AudioSource* hum = voice("synth/test/hum", true, {30, 0, 0}, 1);
    AudioSource* blip = voice("synth/test/blip", false, {}, 0);
    AudioSource* tune = voice("synth/test/tune", false, {}, 0);
    // Pitch scales how fast the position moves: five steps of 0.02 s at 0.9 give the 0.09 s
    // expected below. Those 0.1 s also outlast the 50 ms blip.
    hum->set_pitch(0.9f);
    for (int i = 0; i < 5; ++i) audio().update(0.02f);
    EXPECT_TRUE(hum->is_playing());
    EXPECT_FALSE(blip->is_playing()) << "the 50 ms blip has ended";
    EXPECT_TRUE(tune->is_playing());
    EXPECT_NEAR(hum->time(), 0.09f, 1e-4f);
    EXPECT_GT(hum->audible_gain(), 0.9f);
    audio().set_paused(true);
    audio().update(0.02f);
    // A seek during the pause must stick. The first step after the resume then adds 0.02 * 0.9,
    // which gives 0.518.
    hum->set_time(0.5f);
    AudioSource* late = voice("synth/test/ping", false, {0, 0, 5}, 1);  // waits for the resume
    audio().update(0.02f);
    EXPECT_EQ(late->time(), 0.0f);
    audio().set_paused(false);
    audio().update(0.02f);
    EXPECT_NEAR(hum->time(), 0.518f, 1e-4f);
    EXPECT_NEAR(late->time(), 0.02f, 1e-4f);
    late->stop();
    tune->stop();
    // The blip has ended and two voices were just stopped, so the hum alone still holds a channel,
    // with no update needed in between.
    EXPECT_EQ(audio().stats().on_device, 1);
  }
  audio().close();
  EXPECT_FALSE(audio().has_device());
}

TEST(OpenAl, NoDeviceMeansSilenceWithOneWarning) {
  test::register_test_sounds();
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  // A device name that does not exist makes opening fail even though the silent driver is
  // selected.
  audio().open(AudioOptions{.device = "no such device"});
  EXPECT_FALSE(audio().has_device());
  EXPECT_NE(last_warning().find("sound is off"), std::string::npos) << last_warning();
  Scene scene;
  auto* s = scene.create_object("Voice").add_component<AudioSource>();
  s->set_clip(clip_library().get("synth/test/blip"));
  s->play();
  EXPECT_TRUE(s->is_playing());
  EXPECT_TRUE(s->on_device()) << "the null device still hands out channels";
  // Three steps are 0.06 s, just past the end of the 50 ms clip, so voices also run out on the
  // null device.
  for (int i = 0; i < 3; ++i) audio().update(0.02f);
  EXPECT_FALSE(s->is_playing());
}

}  // namespace
