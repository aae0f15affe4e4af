// Sharing the device's channels among the voices: the loudest voices get one, and what each
// channel is told to play.
#include <algorithm>

#include "engine/audio/attenuation.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/internal/backend.h"

namespace eng {

namespace {

// Below this a voice is inaudible and needs no channel (about -80 dB).
constexpr float kAudible = 1e-4f;
// A voice that holds a channel keeps it against a newcomer unless the newcomer is this much
// louder, so two voices of nearly the same loudness do not trade the channel every frame.
constexpr float kKeepBonus = 1.25f;

}  // namespace

float AudioEngine::compute_gain(const Voice& v) const {
  const AudioSource& s = *v.owner;
  float rolloff = 1.0f;
  if (s.spatial_blend() > 0.0f) {
    float d = Vec3::distance(s.transform().position(), listener_pos_);
    rolloff = linear_rolloff(d, s.min_distance(), s.max_distance());
  }
  return voice_gain(s.volume(), master_, s.spatial_blend(), rolloff);
}

void AudioEngine::fill_params(const Voice& v, ChannelParams& p) const {
  const AudioSource& s = *v.owner;
  p.gain = v.gain;
  p.pitch = s.pitch();
  p.loop = s.loop();
  p.positional = false;
  // Panning follows the voice once it is mostly positional; stereo clips always play unpanned.
  if (s.spatial_blend() >= 0.5f && v.clip && v.clip->channels == 1) {
    Vec3 local = Quat::inverse(listener_rot_) * (s.transform().position() - listener_pos_);
    Vec3 dir = local.normalized();
    if (dir.sqr_magnitude() > 0.0f) {
      p.positional = true;
      p.direction = dir;
    }
  }
}

void AudioEngine::give_channel(uint32_t index, int channel) {
  Voice& v = voices_[index];
  channel_owner_[static_cast<size_t>(channel)] = index;
  v.channel = channel;
  ChannelParams p;
  fill_params(v, p);
  v.device_paused = held(v);
  backend_->start(channel, v.clip, v.time, p, v.device_paused);
}

void AudioEngine::take_channel(Voice& v) {
  if (v.channel < 0) return;
  backend_->stop(v.channel);
  channel_owner_[static_cast<size_t>(v.channel)] = -1;
  v.channel = -1;
  v.device_paused = false;
}

bool AudioEngine::try_acquire(uint32_t index) {
  Voice& v = voices_[index];
  if (v.channel >= 0) return true;
  v.gain = compute_gain(v);
  if (v.gain <= kAudible) return false;
  int victim = -1;
  float victim_gain = 0;
  for (size_t c = 0; c < channel_owner_.size(); ++c) {
    if (channel_owner_[c] < 0) {
      give_channel(index, static_cast<int>(c));
      return true;
    }
    float g = voices_[static_cast<size_t>(channel_owner_[c])].gain;
    if (victim < 0 || g < victim_gain) {
      victim = static_cast<int>(c);
      victim_gain = g;
    }
  }
  // Every channel is busy: steal the quietest one if this voice is clearly louder; otherwise
  // this voice goes on silently until a channel is free.
  if (victim < 0 || v.gain <= victim_gain * kKeepBonus) return false;
  take_channel(voices_[static_cast<size_t>(channel_owner_[static_cast<size_t>(victim)])]);
  give_channel(index, victim);
  return true;
}

void AudioEngine::share_channels() {
  // The loudest playing voices get the channels; a voice that has one counts a little louder,
  // so channels change hands only when it is clearly worth it.
  ranking_.clear();
  for (uint32_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (v.owner && v.state == VoiceState::Playing && v.gain > kAudible) ranking_.push_back(i);
  }
  size_t channels = channel_owner_.size();
  if (ranking_.size() > channels) {
    auto score = [&](uint32_t i) {
      const Voice& v = voices_[i];
      return v.channel >= 0 ? v.gain * kKeepBonus : v.gain;
    };
    std::stable_sort(ranking_.begin(), ranking_.end(), [&](uint32_t a, uint32_t b) { return score(a) > score(b); });
    ranking_.resize(channels);
  }
  keep_.assign(voices_.size(), 0);
  for (uint32_t i : ranking_) keep_[i] = 1;
  for (uint32_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].channel >= 0 && !keep_[i]) take_channel(voices_[i]);
  size_t next_free = 0;
  for (uint32_t i : ranking_) {
    if (voices_[i].channel >= 0) continue;
    while (next_free < channels && channel_owner_[next_free] >= 0) ++next_free;
    if (next_free == channels) break;
    give_channel(i, static_cast<int>(next_free));
  }
}

}  // namespace eng
