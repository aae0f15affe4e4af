// Renders the engine's channels with OpenAL Soft. The engine works out gains and directions
// itself (distance model off, sources relative to the listener), so OpenAL only mixes and pans.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/internal/backend.h"
#include "engine/core/log.h"

namespace eng {

namespace {

class OpenAlBackend final : public AudioBackend {
 public:
  ~OpenAlBackend() override {
    if (!sources_.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
      for (ALuint s : sources_) alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    if (context_) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  bool open(const std::string& device_name, int max_channels, std::string& error) {
    device_ = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
    if (!device_) {
      error = device_name.empty() ? "no default sound device" : fmt::format("sound device '{}' did not open", device_name);
      return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
      error = "the sound device refused a context";
      return false;
    }
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alGetError();
    // Take as many sources as the device gives, up to the cap; OpenAL Soft allows about 256.
    for (int i = 0; i < max_channels; ++i) {
      ALuint s = 0;
      alGenSources(1, &s);
      if (alGetError() != AL_NO_ERROR) break;
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      sources_.push_back(s);
    }
    if (sources_.empty()) {
      error = "the sound device gives no voices";
      return false;
    }
    has_disconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = fmt::format("OpenAL ({})", name ? name : "default");
    return true;
  }

  std::string_view name() const override { return name_; }
  bool is_device() const override { return true; }
  int channel_count() const override { return static_cast<int>(sources_.size()); }

  void start(int channel, const ClipPtr& clip, double offset, const ChannelParams& params, bool paused) override {
    ALuint s = sources_[channel];
    alSourceStop(s);
    alSourceRewind(s);
    ALuint buffer = buffer_for(clip);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    set_params(channel, params);
    // On a source that is not playing the offset applies when it starts.
    alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    if (!paused) alSourcePlay(s);
    check("start");
  }

  void stop(int channel) override {
    ALuint s = sources_[channel];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }

  void set_paused(int channel, bool paused) override {
    ALuint s = sources_[channel];
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    // A held voice may have been made ready without ever starting (AL_INITIAL).
    if (paused && state == AL_PLAYING) alSourcePause(s);
    else if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(s);
  }

  void set_params(int channel, const ChannelParams& p) override {
    ALuint s = sources_[channel];
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Our listener space is left-handed with z forward; OpenAL's listener looks down -z.
    if (p.positional) alSource3f(s, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
    else alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }

  void seek(int channel, double seconds) override {
    alSourcef(sources_[channel], AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
  }

  bool connected() override {
    if (!has_disconnect_) return true;
    // The query is cheap, but once a second is plenty to notice an unplugged headset.
    if (++frames_since_check_ < 60) return true;
    frames_since_check_ = 0;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
  }

 private:
  struct Buffer {
    ALuint id = 0;
    ClipPtr clip;  // keeps the samples' owner alive as long as OpenAL holds a copy
  };

  ALuint buffer_for(const ClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    Buffer b;
    b.clip = clip;
    alGenBuffers(1, &b.id);
    ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b.id, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)),
                 clip->sample_rate);
    check("buffer upload");
    buffers_.emplace(clip.get(), b);
    return b.id;
  }

  void check(const char* what) {
    ALenum e = alGetError();
    if (e != AL_NO_ERROR && !warned_) {
      warned_ = true;
      log_warn("OpenAL error 0x{:x} during {}", static_cast<unsigned>(e), what);
    }
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<ALuint> sources_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::string name_;
  bool has_disconnect_ = false;
  bool warned_ = false;
  int frames_since_check_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> make_openal_backend(const std::string& device_name, int max_channels,
                                                  std::string& error) {
  auto backend = std::make_unique<OpenAlBackend>();
  if (!backend->open(device_name, max_channels, error)) return nullptr;
  return backend;
}

}  // namespace eng
