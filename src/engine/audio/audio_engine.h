#pragma once
// The audio service: the sound device (OpenAL, or a null device when there is none or the run
// is headless) and every voice of the AudioSource components.
//
// Each voice's logical state (playing, paused, time into the clip) is kept here and advanced by
// update() with the frame's real time, whichever device renders it, so game logic that asks
// "is it still playing?" behaves the same with and without a sound card. A device has a fixed
// number of channels; when more voices play than it has, the quietest ones (far away, or low
// volume) go on silently without a channel and get one back when they become loud enough.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/math/quat.h"

namespace eng {

class AudioBackend;
struct ChannelParams;
class AudioSource;
class AudioListener;

struct AudioOptions {
  bool headless = false;      // never touch a device (--headless runs)
  int max_channels = 128;     // device channels at most
  std::string device;         // OpenAL device name; empty for the system default
};

struct AudioStats {
  int voices = 0;     // audio sources alive
  int playing = 0;    // playing, including those held by a pause
  int on_device = 0;  // with a device channel
  int channels = 0;   // channels the device has
};

// A voice slot with its generation, so a released voice's handle can never reach a new one.
struct VoiceHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
};

enum class VoiceState : uint8_t { Stopped, Playing, Paused };

class AudioEngine {
 public:
  AudioEngine();  // starts on the null device
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Opens the sound device. When none opens, one warning is logged and the game carries on
  // silently on the null device. Voices keep their state across a change of device.
  void open(const AudioOptions& options);
  void open_null(int channels = 32);
  // Releases the device (call before the program exits); voices go on without channels.
  void close();
  bool has_device() const;
  std::string_view device_name() const;

  // Once per frame, after the cameras moved: advances voices by real_seconds, follows their
  // objects and the listener, and shares the channels out.
  void update(float real_seconds);

  // The game's pause: holds every playing voice; resuming restarts exactly those that were
  // playing (voices paused or stopped on their own stay so). A voice started during the pause
  // waits for the resume. Voices with ignore_pause (interface sounds) are not held.
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  // Called by the window: losing focus holds the voices like the pause (unless switched off).
  void on_focus_changed(bool focused);
  void set_pause_on_focus_loss(bool on);
  bool pause_on_focus_loss() const { return pause_on_focus_loss_; }

  void set_master_volume(float volume);  // 0..1
  float master_volume() const { return master_; }

  AudioStats stats() const;
  // Where the listener hears from (the active AudioListener, or the origin without one).
  Vec3 listener_position() const { return listener_pos_; }

  // ---- for AudioSource and AudioListener ----
  VoiceHandle create_voice(AudioSource& owner);
  void release_voice(VoiceHandle h);
  void play(VoiceHandle h);
  void stop(VoiceHandle h);
  void pause(VoiceHandle h);
  void unpause(VoiceHandle h);
  VoiceState state(VoiceHandle h) const;
  double time(VoiceHandle h) const;
  void set_time(VoiceHandle h, double seconds);
  float gain(VoiceHandle h) const;
  bool on_device(VoiceHandle h) const;
  void add_listener(AudioListener& l);
  void remove_listener(AudioListener& l);

 private:
  struct Voice {
    AudioSource* owner = nullptr;
    uint32_t generation = 1;
    VoiceState state = VoiceState::Stopped;
    double time = 0;
    int channel = -1;
    bool device_paused = false;
    float gain = 0;
    ClipPtr clip;  // what it plays; the source's clip when play() was called
  };

  Voice* find(VoiceHandle h);
  const Voice* find(VoiceHandle h) const;
  void set_backend(std::unique_ptr<AudioBackend> backend);
  void refresh_listener();
  bool held(const Voice& v) const;
  float compute_gain(const Voice& v) const;
  void fill_params(const Voice& v, ChannelParams& p) const;
  void give_channel(uint32_t index, int channel);
  void take_channel(Voice& v);
  bool try_acquire(uint32_t index);
  void share_channels();
  void sync_holds();
  void end_voice(Voice& v);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<uint32_t> free_;
  std::vector<int64_t> channel_owner_;  // voice index per channel, -1 when free
  std::vector<AudioListener*> listeners_;
  std::vector<uint32_t> ranking_;       // scratch for share_channels
  std::vector<uint8_t> keep_;           // scratch for share_channels
  Vec3 listener_pos_;
  Quat listener_rot_;
  float master_ = 1.0f;
  bool paused_ = false;
  bool focus_hold_ = false;
  bool pause_on_focus_loss_ = true;
};

// The process-wide audio service.
AudioEngine& audio();

// The frame hook: add it to the Engine (engine.add_phases) to update the audio every frame.
class AudioFramePhases final : public FramePhases {
 public:
  void render(Scene& scene) override;
};

}  // namespace eng
