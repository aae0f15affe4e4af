/*
 * Holds a sound's settings and forwards playback to the one voice it owns in audio(). The voice
 * exists from awake() until on_destroy() or the destructor; without it, playback calls do nothing
 * and queries report not playing, time 0 and gain 0. Setters store limited values that the engine
 * reads back through the owner, so apart from set_clip they make no engine call.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// std::clamp passes NaN through, so the setters replace it first. Infinity also takes the
// fallback: an infinite volume becomes 1, an infinite max_distance 500.
float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

AudioSource::~AudioSource() { release(); }

void AudioSource::declare_fields(Fields<AudioSource>& f) {
  f.property("clip", &AudioSource::clip, &AudioSource::set_clip).doc("clip name: \"synth/engine\", \"sounds/x.ogg\"");
  f.property("loop", &AudioSource::loop, &AudioSource::set_loop);
  f.property("volume", &AudioSource::volume, &AudioSource::set_volume).range(0, 1);
  f.property("pitch", &AudioSource::pitch, &AudioSource::set_pitch).range(0, 8).doc("1 plays as recorded");
  f.property("spatial_blend", &AudioSource::spatial_blend, &AudioSource::set_spatial_blend)
      .range(0, 1)
      .doc("0 plain 2D, 1 fully positional");
  f.property("min_distance", &AudioSource::min_distance, &AudioSource::set_min_distance)
      .range(0, 1e6)
      .units("m")
      .doc("full volume within this distance");
  f.property("max_distance", &AudioSource::max_distance, &AudioSource::set_max_distance)
      .range(0, 1e6)
      .units("m")
      .doc("silent from this distance on (linear roll-off)");
  f.property("play_on_awake", &AudioSource::play_on_awake, &AudioSource::set_play_on_awake);
  f.property("ignore_pause", &AudioSource::ignore_pause, &AudioSource::set_ignore_pause);
}

void AudioSource::set_clip(ClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  // The voice keeps its own reference to the old clip, so it would play on if not stopped. The new
  // clip is heard only after another play().
  if (voice_.valid()) audio().stop(voice_);
}

void AudioSource::set_volume(float volume) { volume_ = std::clamp(finite_or(volume, 1.0f), 0.0f, 1.0f); }
void AudioSource::set_pitch(float pitch) { pitch_ = std::clamp(finite_or(pitch, 1.0f), 0.0f, 8.0f); }
void AudioSource::set_spatial_blend(float blend) { spatial_blend_ = std::clamp(finite_or(blend, 0.0f), 0.0f, 1.0f); }
// The two distances are not ordered against each other. With min 10 and max 5, linear_rolloff
// gives 1 up to 10 m and 0 beyond, and never reaches its division.
void AudioSource::set_min_distance(float metres) { min_distance_ = std::max(0.0f, finite_or(metres, 1.0f)); }
void AudioSource::set_max_distance(float metres) { max_distance_ = std::max(0.0f, finite_or(metres, 500.0f)); }

void AudioSource::play() {
  // Like any component, a disabled source (or one on an inactive object) does nothing.
  if (!voice_.valid() || !is_active_and_enabled()) return;
  audio().play(voice_);
}

void AudioSource::stop() {
  if (voice_.valid()) audio().stop(voice_);
}

void AudioSource::pause() {
  if (voice_.valid()) audio().pause(voice_);
}

void AudioSource::unpause() {
  if (voice_.valid() && is_active_and_enabled()) audio().unpause(voice_);
}

bool AudioSource::is_playing() const { return voice_.valid() && audio().state(voice_) == VoiceState::Playing; }
bool AudioSource::is_paused() const { return voice_.valid() && audio().state(voice_) == VoiceState::Paused; }
float AudioSource::time() const { return voice_.valid() ? static_cast<float>(audio().time(voice_)) : 0.0f; }

void AudioSource::set_time(float seconds) {
  if (voice_.valid()) audio().set_time(voice_, seconds);
}

float AudioSource::audible_gain() const { return voice_.valid() ? audio().gain(voice_) : 0.0f; }
bool AudioSource::on_device() const { return voice_.valid() && audio().on_device(voice_); }

void AudioSource::awake() {
  // A repeated call keeps the existing voice instead of leaking its slot.
  if (!voice_.valid()) voice_ = audio().create_voice(*this);
}

void AudioSource::on_enable() {
  // This runs at each enabling, not just the first, and starts from time 0.
  if (play_on_awake_ && clip_) play();
}

// Stopping also resets a paused voice, so enabling the source again cannot resume it.
void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() { release(); }

void AudioSource::release() {
  if (!voice_.valid()) return;
  audio().release_voice(voice_);
  // Clearing the handle lets on_destroy() and the destructor both call this, with the second call
  // doing nothing.
  voice_ = {};
}

}  // namespace eng
