#pragma once
// The device side of the audio engine (private to the audio module). The engine keeps every
// voice's logical state itself and hands a backend only what to render on a fixed number of
// channels: the OpenAL backend renders them, the null backend renders nothing. Game logic
// therefore sees the same voices with and without a sound card.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/math/vec.h"

namespace eng {

struct ChannelParams {
  float gain = 1;         // final gain, volume and roll-off included
  float pitch = 1;
  bool loop = false;
  bool positional = false;  // false: plays centred
  Vec3 direction;           // towards the voice in listener space (x right, y up, z forward), unit
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  virtual bool is_device() const = 0;
  virtual int channel_count() const = 0;
  // Starts clip on the channel at offset seconds (replacing whatever it played); with paused it
  // is only made ready, and set_paused(channel, false) starts it.
  virtual void start(int channel, const ClipPtr& clip, double offset, const ChannelParams& params, bool paused) = 0;
  virtual void stop(int channel) = 0;
  virtual void set_paused(int channel, bool paused) = 0;
  virtual void set_params(int channel, const ChannelParams& params) = 0;
  virtual void seek(int channel, double seconds) = 0;
  // False once the device has gone (unplugged, sound server stopped).
  virtual bool connected() { return true; }
};

std::unique_ptr<AudioBackend> make_null_backend(int channels);
// Null with a message when no device opens.
std::unique_ptr<AudioBackend> make_openal_backend(const std::string& device_name, int max_channels,
                                                  std::string& error);

}  // namespace eng
