// Voices on the null device: the logical state the game relies on, without a sound card.
#include <gtest/gtest.h>

#include "engine/audio/attenuation.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "test_sounds.h"

using namespace eng;

namespace {

// A silent-looking but non-empty clip of exactly `seconds` at 8 kHz.
ClipPtr tone(double seconds, std::string name = "test/tone") {
  // One float per frame at a constant level: 0.5 s gives 4000 frames. The tests look only at
  // timing and gain, so the waveform does not matter.
  std::vector<float> s(static_cast<size_t>(seconds * 8000), 0.25f);
  return make_clip(std::move(name), 8000, 1, s);
}

// Runs each test on a fresh scene with a listener at the origin, while the audio system itself is
// shared by the whole process. Tests create voices with source(), advance them with frames() and
// then read their logical state.
class Voices : public ::testing::Test {
 protected:
  // Pause, focus and master volume live in the shared audio system and would leak from one test
  // into the next, so all of them are put back here.
  void SetUp() override {
    audio().open_null(8);
    audio().set_paused(false);
    audio().set_pause_on_focus_loss(true);
    audio().on_focus_changed(true);
    audio().set_master_volume(1);
    GameObject& cam = scene.create_object("Camera");
    cam.add_component<AudioListener>();
  }
  // A test may have reopened the device with another channel count. This runs before the scene
  // member is destroyed, so the voices still exist at that point.
  void TearDown() override { audio().open_null(8); }

  // Play-on-awake is switched off so that a voice starts only when a test calls play(). With the
  // default blend of 0 the voice is 2D and its position does not affect the gain.
  AudioSource* source(ClipPtr clip, bool loop = false, Vec3 at = {}, float blend = 0) {
    GameObject& go = scene.create_object("Voice");
    go.transform().set_position(at);
    auto* s = go.add_component<AudioSource>();
    s->set_play_on_awake(false);
    s->set_clip(std::move(clip));
    s->set_loop(loop);
    s->set_spatial_blend(blend);
    return s;
  }
  // Advances audio time by n * dt, so 10 frames at the default step are 0.2 s. Nothing else moves
  // the voices in these tests.
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) audio().update(dt);
  }

  Scene scene;
};

TEST_F(Voices, PlayStopPauseUnpauseStates) {
  AudioSource* s = source(tone(1.0));
  EXPECT_FALSE(s->is_playing());
  s->play();
  EXPECT_TRUE(s->is_playing());
  frames(10);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  s->pause();
  EXPECT_FALSE(s->is_playing());
  EXPECT_TRUE(s->is_paused());
  frames(10);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f) << "a paused voice holds its place";
  s->unpause();
  EXPECT_TRUE(s->is_playing());
  frames(5);
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  s->play();
  EXPECT_EQ(s->time(), 0.0f) << "play restarts from the beginning";
  s->stop();
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->time(), 0.0f);
  s->unpause();
  EXPECT_FALSE(s->is_playing()) << "unpause does not start a stopped voice";
}

TEST_F(Voices, OneShotEndsAfterItsLengthInFrameTime) {
  // Driven by the headless frame driver: every frame is one 0.02 s step.
  Engine engine;
  // This engine has its own scene, apart from the fixture's. Audio time advances through the frame
  // phases added below, not through frames().
  engine.set_headless(true);
  AudioFramePhases phases;
  engine.add_phases(&phases);
  GameObject& go = engine.scene().create_object("Voice");
  auto* s = go.add_component<AudioSource>();
  s->set_clip(tone(0.5));
  s->play();
  // 24 steps of 0.02 s reach 0.48 s. The 25th lands exactly on the clip's length, which already
  // counts as the end, and the position returns to 0.
  for (int i = 0; i < 24; ++i) engine.frame(0);
  EXPECT_TRUE(s->is_playing()) << "0.48 s into a 0.5 s clip";
  engine.frame(0);
  EXPECT_FALSE(s->is_playing()) << "ended at 0.5 s";
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(Voices, PitchScalesTheLengthAndLoopsWrap) {
  AudioSource* fast = source(tone(0.5));
  fast->set_pitch(2);
  AudioSource* looped = source(tone(0.5), true);
  fast->play();
  looped->play();
  // After 12 frames the fast voice is at 0.24 * 2 = 0.48 s of its 0.5 s clip; the 13th frame takes
  // it to 0.52 and ends it.
  frames(12);
  EXPECT_TRUE(fast->is_playing());
  frames(1);
  EXPECT_FALSE(fast->is_playing()) << "pitch 2 plays the clip in half the time";
  frames(20);  // 0.66 s in total
  EXPECT_TRUE(looped->is_playing());
  // 33 frames are 0.66 s, and one pass of the 0.5 s loop leaves 0.16. The overshoot is carried
  // over, not dropped at the wrap.
  EXPECT_NEAR(looped->time(), 0.16f, 1e-4f);
}

TEST_F(Voices, GlobalPauseResumesOnlyTheVoicesThatWerePlaying) {
  AudioSource* playing = source(tone(2.0));
  AudioSource* paused = source(tone(2.0));
  AudioSource* stopped = source(tone(2.0));
  AudioSource* ui = source(tone(2.0));
  ui->set_ignore_pause(true);
  playing->play();
  paused->play();
  ui->play();
  frames(5);
  // Paused on its own before the global pause, so that the resume can be seen to leave it alone.
  paused->pause();
  audio().set_paused(true);
  frames(10);
  EXPECT_TRUE(playing->is_playing()) << "held, still counts as playing";
  EXPECT_NEAR(playing->time(), 0.1f, 1e-4f) << "held voices do not advance";
  // This voice ran through the pause as well: 5 + 10 frames of 0.02 s make 0.3 s, while the held
  // one stays at 0.1.
  EXPECT_NEAR(ui->time(), 0.3f, 1e-4f) << "interface sounds ignore the pause";
  AudioSource* late = source(tone(2.0));
  late->play();  // started during the pause: waits for the resume
  frames(5);
  EXPECT_EQ(late->time(), 0.0f);
  audio().set_paused(false);
  frames(5);
  // Only the five frames before the pause and the five after it count, 0.2 s in all. The late
  // voice has just the second five, 0.1 s.
  EXPECT_NEAR(playing->time(), 0.2f, 1e-4f);
  EXPECT_NEAR(late->time(), 0.1f, 1e-4f);
  EXPECT_TRUE(paused->is_paused()) << "a voice paused on its own stays paused";
  EXPECT_NEAR(paused->time(), 0.1f, 1e-4f);
  EXPECT_FALSE(stopped->is_playing());
}

TEST_F(Voices, FocusLossHoldsVoicesWithoutUndoingTheGamesPause) {
  AudioSource* s = source(tone(2.0));
  s->play();
  // Focus loss and the game's pause are separate holds, and a voice advances only while neither
  // applies. The steps below overlap them: focus goes, the game pauses, focus returns, and time
  // moves only once the game resumes.
  audio().on_focus_changed(false);
  frames(5);
  EXPECT_EQ(s->time(), 0.0f);
  audio().set_paused(true);
  audio().on_focus_changed(true);
  frames(5);
  EXPECT_EQ(s->time(), 0.0f) << "regaining focus does not end the game's pause";
  audio().set_paused(false);
  frames(5);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  // With the setting off, the focus loss that follows holds nothing, and five more frames take the
  // voice from 0.1 to 0.2 s.
  audio().set_pause_on_focus_loss(false);
  audio().on_focus_changed(false);
  frames(5);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f) << "the setting turns the focus pause off";
}

TEST(Attenuation, LinearRolloffAndBlend) {
  struct Case {
    // Gain is 1 up to min, 0 from max on, and a straight line between: at 60 in the band 10 to 110
    // it is 1 - 50 / 100 = 0.5.
    float distance, min, max, gain;
  } cases[] = {
      {0, 0, 500, 1.0f},     {250, 0, 500, 0.5f},  {500, 0, 500, 0.0f},  {900, 0, 500, 0.0f},
      {0, 10, 110, 1.0f},    {10, 10, 110, 1.0f},  {60, 10, 110, 0.5f},  {110, 10, 110, 0.0f},
      {5, 10, 10, 1.0f},     {11, 10, 10, 0.0f},  // an empty band is a hard edge, not a division by zero
  };
  for (const Case& c : cases)
    EXPECT_NEAR(linear_rolloff(c.distance, c.min, c.max), c.gain, 1e-6f)
        << c.distance << " in [" << c.min << ", " << c.max << "]";
  // A distance that is not a number gives full gain, so the bad value does not spread into the
  // mix.
  EXPECT_EQ(linear_rolloff(std::nanf(""), 0, 500), 1.0f);
  EXPECT_FLOAT_EQ(voice_gain(0.4f, 1, 0, 0.0f), 0.4f) << "2D voices ignore distance";
  // The arguments are volume, master volume, blend and rolloff. Blend moves the distance factor
  // from 1 towards the rolloff, so a blend of 0.5 with a rolloff of 0 halves the gain in the next
  // line.
  EXPECT_FLOAT_EQ(voice_gain(0.4f, 1, 1, 0.5f), 0.2f);
  EXPECT_FLOAT_EQ(voice_gain(1, 1, 0.5f, 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(voice_gain(1, 0.5f, 1, 1.0f), 0.5f) << "master volume";
}

TEST_F(Voices, PositionalGainFollowsTheObjectAndTheListener) {
  // The listener is at the origin, so 250 of 500 units gives a rolloff of 0.5, and with volume 0.4
  // the gain is 0.2.
  AudioSource* s = source(tone(5.0), true, {0, 0, 250}, 1);
  s->set_min_distance(0);
  s->set_max_distance(500);
  s->set_volume(0.4f);
  s->play();
  frames(1);
  EXPECT_NEAR(s->audible_gain(), 0.2f, 1e-5f);
  s->transform().set_position({0, 0, 600});
  // Gains are worked out during an update, so each move needs a frame before its effect is
  // checked.
  frames(1);
  EXPECT_EQ(s->audible_gain(), 0.0f);
  EXPECT_FALSE(s->on_device()) << "an inaudible voice needs no channel";
  EXPECT_TRUE(s->is_playing()) << "but goes on playing";
  // Now the listener moves and the source stays at 600. The distance is 100, the rolloff 0.8 and
  // the gain 0.32, which earns the voice a channel again.
  scene.find("Camera")->transform().set_position({0, 0, 500});
  frames(1);
  EXPECT_NEAR(s->audible_gain(), 0.4f * (1 - 100.0f / 500), 1e-5f);
  EXPECT_TRUE(s->on_device());
}

TEST_F(Voices, MoreVoicesThanChannelsKeepTheLoudestOnTheDevice) {
  // Four channels for ten voices, so that they have to compete.
  audio().open_null(4);
  std::vector<AudioSource*> voices;
  for (int i = 0; i < 10; ++i) {
    // The voices stand 30 to 300 units away, each quieter than the one before: gains run from
    // 0.925 down to 0.25. The first four are therefore the ones expected on the device.
    AudioSource* s = source(tone(5.0), true, {0, 0, 30.0f * (i + 1)}, 1);
    s->set_min_distance(0);
    s->set_max_distance(400);
    s->play();
    voices.push_back(s);
  }
  frames(1);
  AudioStats st = audio().stats();
  EXPECT_EQ(st.playing, 10);
  EXPECT_EQ(st.on_device, 4);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(voices[i]->on_device(), i < 4) << "voice " << i;
  // The farthest flies in close: it takes the channel of the now quietest one.
  voices[9]->transform().set_position({0, 0, 10});
  // At 10 units the last voice has a gain of 0.975. Among the four holders the one at 120 units,
  // with 0.7, is the quietest and gives way.
  frames(1);
  EXPECT_TRUE(voices[9]->on_device());
  EXPECT_FALSE(voices[3]->on_device());
  EXPECT_TRUE(voices[3]->is_playing());
  EXPECT_NEAR(voices[3]->time(), voices[0]->time(), 1e-6f) << "silent voices keep time";
  // A loud new voice steals at once; a quiet one waits without a channel.
  AudioSource* shot = source(tone(0.3), false, {0, 0, 1}, 1);
  shot->set_max_distance(1000);
  shot->play();
  // No frame runs between play() and this check, so the channel must be taken inside play()
  // itself.
  EXPECT_TRUE(shot->on_device());
  AudioSource* whisper = source(tone(0.3), false, {0, 0, 990}, 1);
  whisper->set_max_distance(1000);
  // At 990 of 1000 units the gain is only about 0.01, below every voice that holds a channel, so
  // this one starts without any.
  whisper->play();
  EXPECT_FALSE(whisper->on_device());
  EXPECT_TRUE(whisper->is_playing());
  EXPECT_EQ(audio().stats().on_device, 4);
  // Freed channels are handed on.
  for (AudioSource* s : voices) scene.destroy_immediate(&s->game_object());
  // Destroying the ten voices frees their channels, and the next update gives one to the waiting
  // voice. No audio time has passed since the two 0.3 s clips started, so both are still alive.
  frames(1);
  EXPECT_TRUE(whisper->on_device());
  EXPECT_EQ(audio().stats().voices, 2);
}

TEST_F(Voices, DisablingStopsAndChangingTheClipStops) {
  AudioSource* s = source(tone(2.0), true);
  s->play();
  s->game_object().set_active(false);
  EXPECT_FALSE(s->is_playing());
  s->play();
  EXPECT_FALSE(s->is_playing()) << "an inactive object's source does not play";
  s->game_object().set_active(true);
  s->play();
  frames(3);
  // The voice is looping and would never end by itself, so it can only have been stopped by the
  // change of clip.
  s->set_clip(tone(1.0, "test/other"));
  EXPECT_FALSE(s->is_playing());
}

TEST_F(Voices, PlayOnAwakeStartsWhenEnabled) {
  GameObject& go = scene.create_object("Music");
  // The object is made inactive first so that the source can get its clip before it is enabled.
  // The start then comes from set_active(true) alone, and the test relies on play-on-awake being
  // on by default.
  go.set_active(false);
  auto* s = go.add_component<AudioSource>();
  s->set_clip(tone(1.0));
  EXPECT_FALSE(s->is_playing());
  go.set_active(true);
  EXPECT_TRUE(s->is_playing());
}

TEST_F(Voices, ContentFieldsReadClipsByName) {
  test::register_test_sounds();
  TypeRegistry reg;
  register_audio_components(reg);
  const TypeInfo* ti = reg.find("AudioSource");
  ASSERT_NE(ti, nullptr);
  // This source belongs to no game object: only the reading and writing of its registered fields
  // is tested.
  AudioSource s;
  LoadContext ctx;
  ctx.file = "templates/plane.json";
  ti->fields.read_object(ti->self(&s), Json::parse(R"({"clip": "synth/test/blip", "loop": true, "volume": 0.4,
      "pitch": 0.28, "spatial_blend": 1, "max_distance": 500, "play_on_awake": false})"), ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  ASSERT_TRUE(s.clip());
  EXPECT_EQ(s.clip()->name, "synth/test/blip");
  EXPECT_FLOAT_EQ(s.volume(), 0.4f);
  EXPECT_FLOAT_EQ(s.max_distance(), 500.0f);
  Json out;
  ti->fields.write_object(ti->const_self(&s), out);
  // A clip is written back as the name it was read from, not as sample data.
  EXPECT_EQ(out["clip"], "synth/test/blip");

  LoadContext bad;
  bad.file = "templates/plane.json";
  // Both values are bad, an unknown sound and a volume out of range. Reading goes on after the
  // first error, so the context ends up with one entry per field, each with its JSON path.
  ti->fields.read_object(ti->self(&s), Json::parse(R"({"clip": "synth/kazoo", "volume": 3})"), bad);
  ASSERT_EQ(bad.errors.size(), 2u);
  EXPECT_NE(bad.errors[0].message.find("kazoo"), std::string::npos);
  EXPECT_EQ(bad.errors[0].where, "/clip");
  EXPECT_EQ(bad.errors[1].where, "/volume");
}

TEST_F(Voices, InstantiatedCopiesCarryTheirSettings) {
  AudioSource* s = source(tone(1.0), true, {}, 1);
  s->set_max_distance(1000);
  GameObject& copy = scene.instantiate(s->game_object(), Vec3{1, 2, 3}, Quat::identity());
  auto* c = copy.get_component<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip(), s->clip()) << "clips are shared, not copied";
  EXPECT_TRUE(c->loop());
  EXPECT_FLOAT_EQ(c->max_distance(), 1000.0f);
  // Settings are copied but playback belongs to each source, so starting the copy must leave the
  // original stopped.
  c->play();
  EXPECT_TRUE(c->is_playing());
  EXPECT_FALSE(s->is_playing());
}

}  // namespace
