#pragma once
// A voice on a game object. An object may carry several (an aircraft has its engine, guns and
// hit voices). Positional voices follow the object's transform every frame.
//
//   auto* engine = go.add_component<eng::AudioSource>();
//   engine->set_clip(eng::clip_library().get("synth/engine"));
//   engine->set_loop(true);
//   engine->set_spatial_blend(1);      // fully positional
//   engine->set_max_distance(500);     // silent beyond 500 m
//   engine->play();
//
// Disabling the source (or its object) stops it; play_on_awake starts it whenever it is enabled.
#include "engine/audio/audio_engine.h"
#include "engine/audio/clip_field.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;
  static void declare_fields(Fields<AudioSource>& f);

  const ClipPtr& clip() const { return clip_; }
  // A different clip stops the voice; play() starts the new one.
  void set_clip(ClipPtr clip);
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void set_volume(float volume);  // 0..1
  // Playback speed and pitch together; 1 is as recorded, 0 holds the voice still (at most 8).
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);
  // 0: a plain 2D voice, 1: fully positional, between: a mix of the two gains.
  float spatial_blend() const { return spatial_blend_; }
  void set_spatial_blend(float blend);
  // Linear roll-off: full volume within min_distance, silence from max_distance (the range) on.
  float min_distance() const { return min_distance_; }
  void set_min_distance(float metres);
  float max_distance() const { return max_distance_; }
  void set_max_distance(float metres);
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool on) { play_on_awake_ = on; }
  // Interface sounds that must still play while the game is paused.
  bool ignore_pause() const { return ignore_pause_; }
  void set_ignore_pause(bool on) { ignore_pause_ = on; }

  // Starts the clip from the beginning (again, if it was playing).
  void play();
  void stop();
  // Holds the voice where it is; unpause() continues from there.
  void pause();
  void unpause();
  // Playing, including while held by the game's pause; false once a one-shot has ended.
  bool is_playing() const;
  bool is_paused() const;
  // Seconds into the clip.
  float time() const;
  void set_time(float seconds);

  // The gain last sent to the device (volume, roll-off and master volume); 0 when not playing.
  float audible_gain() const;
  // True while a device channel renders it (false for voices that go on silently).
  bool on_device() const;

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void release();

  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatial_blend_ = 0.0f;
  float min_distance_ = 1.0f;
  float max_distance_ = 500.0f;
  bool play_on_awake_ = true;
  bool ignore_pause_ = false;
  VoiceHandle voice_;
};

}  // namespace eng
