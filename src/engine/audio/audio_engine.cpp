/*
 * Keeps the logical state of the voices and drives whichever backend is current. Sources hold
 * handles into voices_; play, pause and stop change a voice's state and channel at once, while
 * update() advances time and gains, then shares channels, sends parameters and syncs holds, in
 * that order. A voice's channel and channel_owner_ mirror each other, so they change together
 * through give_channel and take_channel, or are reset together in set_backend.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/internal/backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

AudioEngine::AudioEngine() : backend_(make_null_backend(32)) { channel_owner_.assign(32, -1); }

AudioEngine::~AudioEngine() = default;

// Channel numbers mean nothing to another backend, so they are dropped here rather than stopped
// one by one. State and time stay, and playing voices then compete for the new channels in slot
// order, each starting from its kept time.
void AudioEngine::set_backend(std::unique_ptr<AudioBackend> backend) {
  for (Voice& v : voices_) {
    v.channel = -1;
    v.device_paused = false;
  }
  backend_.reset();  // close the old device before opening another
  backend_ = std::move(backend);
  channel_owner_.assign(static_cast<size_t>(backend_->channel_count()), -1);
  for (uint32_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].owner && voices_[i].state == VoiceState::Playing) try_acquire(i);
}

void AudioEngine::open(const AudioOptions& options) {
  int channels = std::max(1, options.max_channels);
  if (options.headless) {
    set_backend(make_null_backend(channels));
    return;
  }
  set_backend(make_null_backend(0));  // the old device closes first
  std::string error;
  std::unique_ptr<AudioBackend> device = make_openal_backend(options.device, channels, error);
  if (!device) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      log_warn("sound is off: {}", error);
    }
    set_backend(make_null_backend(channels));
    return;
  }
  log_info("sound device: {} with {} voices", device->name(), device->channel_count());
  set_backend(std::move(device));
}

void AudioEngine::open_null(int channels) { set_backend(make_null_backend(channels)); }

void AudioEngine::close() { set_backend(make_null_backend(0)); }

bool AudioEngine::has_device() const { return backend_->is_device(); }
std::string_view AudioEngine::device_name() const { return backend_->name(); }

// The generation must match as well as the index: a handle made at generation 1 finds nothing once
// release_voice has raised the slot to 2, even if another source now uses it.
AudioEngine::Voice* AudioEngine::find(VoiceHandle h) {
  if (!h.valid() || h.index >= voices_.size()) return nullptr;
  Voice& v = voices_[h.index];
  return v.generation == h.generation && v.owner ? &v : nullptr;
}

const AudioEngine::Voice* AudioEngine::find(VoiceHandle h) const {
  return const_cast<AudioEngine*>(this)->find(h);
}

VoiceHandle AudioEngine::create_voice(AudioSource& owner) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(voices_.size());
    voices_.emplace_back();
  }
  // The slot's generation is left as it stands, since resetting it would make old handles match
  // again.
  Voice& v = voices_[index];
  v.owner = &owner;
  v.state = VoiceState::Stopped;
  v.time = 0;
  v.channel = -1;
  v.gain = 0;
  v.clip.reset();
  return {index, v.generation};
}

void AudioEngine::release_voice(VoiceHandle h) {
  Voice* v = find(h);
  if (!v) return;
  take_channel(*v);
  v->owner = nullptr;
  v->clip.reset();
  v->state = VoiceState::Stopped;
  // This invalidates each copy of the handle before the slot can be reused. A second release then
  // stops at find(), so the slot cannot enter free_ twice.
  ++v->generation;
  free_.push_back(h.index);
}

// The voice must have an owner, because ignore_pause is read from it. Pause and focus loss are
// separate reasons to hold, so ending one while the other lasts keeps the voice held.
bool AudioEngine::held(const Voice& v) const {
  return v.state == VoiceState::Playing && (paused_ || focus_hold_) && !v.owner->ignore_pause();
}

void AudioEngine::play(VoiceHandle h) {
  Voice* v = find(h);
  if (!v) return;
  v->clip = v->owner->clip();
  v->time = 0;
  if (!v->clip || v->clip->frames() == 0) {
    take_channel(*v);
    v->state = VoiceState::Stopped;
    return;
  }
  // The state must be set before a channel is given: give_channel asks held(), which is true only
  // for playing voices, so a voice started during the pause reaches the backend already paused.
  v->state = VoiceState::Playing;
  if (v->channel >= 0) {
    // Restart on the channel it already has.
    v->gain = compute_gain(*v);
    // fill_params copies the voice's gain, hence the fresh value just before this.
    give_channel(h.index, v->channel);
  } else {
    // Failure is no error: the voice stays Playing without a channel, and share_channels considers
    // it again at the next update.
    try_acquire(h.index);
  }
}

void AudioEngine::stop(VoiceHandle h) {
  if (Voice* v = find(h)) end_voice(*v);
}

// The clip is kept, so a later set_time still measures against the one last played.
void AudioEngine::end_voice(Voice& v) {
  take_channel(v);
  v.state = VoiceState::Stopped;
  v.time = 0;
  v.gain = 0;
}

void AudioEngine::pause(VoiceHandle h) {
  Voice* v = find(h);
  if (!v || v->state != VoiceState::Playing) return;
  v->state = VoiceState::Paused;
  v->gain = 0;
  take_channel(*v);  // it gets a channel back, at the same time, when unpaused
}

void AudioEngine::unpause(VoiceHandle h) {
  Voice* v = find(h);
  if (!v || v->state != VoiceState::Paused) return;
  v->state = VoiceState::Playing;
  try_acquire(h.index);
}

VoiceState AudioEngine::state(VoiceHandle h) const {
  const Voice* v = find(h);
  return v ? v->state : VoiceState::Stopped;
}

double AudioEngine::time(VoiceHandle h) const {
  const Voice* v = find(h);
  return v ? v->time : 0.0;
}

void AudioEngine::set_time(VoiceHandle h, double seconds) {
  Voice* v = find(h);
  if (!v) return;
  // A voice that has not played yet holds no clip, so the owner's gives the length.
  const ClipPtr& clip = v->clip ? v->clip : v->owner->clip();
  double len = clip ? clip->length() : 0.0;
  // For a 3 s clip, 5 becomes 3 and -1 becomes 0; NaN and infinity become 0.
  v->time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, len) : 0.0;
  if (v->channel >= 0) backend_->seek(v->channel, v->time);
}

float AudioEngine::gain(VoiceHandle h) const {
  const Voice* v = find(h);
  return v ? v->gain : 0.0f;
}

bool AudioEngine::on_device(VoiceHandle h) const {
  const Voice* v = find(h);
  return v && v->channel >= 0;
}

void AudioEngine::add_listener(AudioListener& l) {
  // Removing first prevents duplicates and moves a listener that is added again to the end, where
  // refresh_listener looks.
  remove_listener(l);
  listeners_.push_back(&l);
  if (listeners_.size() > 1) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      log_warn("{} audio listeners are enabled; the one enabled last hears", listeners_.size());
    }
  }
}

void AudioEngine::remove_listener(AudioListener& l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &l), listeners_.end());
}

void AudioEngine::refresh_listener() {
  if (listeners_.empty()) {
    listener_pos_ = Vec3::zero();
    listener_rot_ = Quat::identity();
    return;
  }
  // When the last one is removed, the one enabled before it hears again.
  const Transform& t = listeners_.back()->transform();
  listener_pos_ = t.position();
  listener_rot_ = t.rotation();
}

void AudioEngine::set_paused(bool paused) {
  paused_ = paused;
  sync_holds();
}

void AudioEngine::on_focus_changed(bool focused) {
  focus_hold_ = pause_on_focus_loss_ && !focused;
  sync_holds();
}

void AudioEngine::set_pause_on_focus_loss(bool on) {
  pause_on_focus_loss_ = on;
  // Switching this off while unfocused frees the held voices at once; switching it on waits for
  // the next focus change.
  if (!on && focus_hold_) {
    focus_hold_ = false;
    sync_holds();
  }
}

// Sends the backend only changes. Voices without a channel are skipped because give_channel works
// out the hold when it starts them.
void AudioEngine::sync_holds() {
  for (Voice& v : voices_) {
    if (!v.owner || v.channel < 0) continue;
    bool hold = held(v);
    if (hold != v.device_paused) {
      backend_->set_paused(v.channel, hold);
      v.device_paused = hold;
    }
  }
}

// Voices already playing pick this up at the next update, when gains are recomputed.
void AudioEngine::set_master_volume(float volume) {
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void AudioEngine::update(float real_seconds) {
  if (!backend_->connected()) {
    log_warn("the sound device has gone ({}); sound is off", backend_->name());
    // The null backend gets as many channels as the lost device, so voices are shared out as
    // before.
    set_backend(make_null_backend(backend_->channel_count()));
  }
  // The gains below measure distance from the listener, so it must be current first.
  refresh_listener();
  double dt = std::isfinite(real_seconds) && real_seconds > 0 ? real_seconds : 0.0;
  for (Voice& v : voices_) {
    if (!v.owner) continue;
    if (v.state == VoiceState::Playing && !held(v)) {
      double len = v.clip ? v.clip->length() : 0.0;
      // At pitch 2 a 0.02 s frame moves 0.04 s into the clip; at pitch 0 the voice stays Playing
      // without advancing.
      v.time += dt * v.owner->pitch();
      if (len <= 0.0) {
        end_voice(v);
      } else if (v.owner->loop()) {
        // The overshoot is kept so the loop stays in time: 2.03 s in a 2 s clip becomes 0.03 s.
        // fmod also copes with a frame longer than the whole clip.
        if (v.time >= len) v.time = std::fmod(v.time, len);
      } else if (v.time >= len - 0.5 / v.clip->sample_rate) {
        // Within half a sample of the end nothing is left to play (and frame times summed in
        // floats land a hair short of round numbers).
        end_voice(v);
      }
    }
    v.gain = v.state == VoiceState::Playing ? compute_gain(v) : 0.0f;
  }
  // Ranking needs every voice's new gain, and parameters go out afterwards because channels may
  // change hands here.
  share_channels();
  ChannelParams p;
  for (Voice& v : voices_) {
    if (!v.owner || v.channel < 0) continue;
    fill_params(v, p);
    backend_->set_params(v.channel, p);
  }
  // ignore_pause can change while a voice is held, so holds are compared again each frame.
  sync_holds();
}

AudioStats AudioEngine::stats() const {
  AudioStats s;
  s.channels = static_cast<int>(channel_owner_.size());
  for (const Voice& v : voices_) {
    if (!v.owner) continue;
    ++s.voices;
    if (v.state == VoiceState::Playing) ++s.playing;
    if (v.channel >= 0) ++s.on_device;
  }
  return s;
}

AudioEngine& audio() {
  // Never destroyed: sources destroyed late in the exit still find it. close() releases the device.
  static AudioEngine* engine = new AudioEngine();
  return *engine;
}

void AudioFramePhases::render(Scene& scene) { audio().update(scene.time().unscaled_frame_delta); }

}  // namespace eng
