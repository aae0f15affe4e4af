/*
 * Plays keyframed clips that move and turn other objects. play() picks a clip by name, sorts its
 * keys and poses it at time 0; each fixed step then moves the time on through set_time, which
 * clamps it and has the clip write local positions and rotations to its targets. Sampling relies
 * on sorted keys, so a clip should have gone through play() before it is sampled. A clip runs once
 * and holds its last pose.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace eng {
namespace {

// The value at time t of keys sorted by time.
template <class Blend>
auto value_at(const std::vector<AnimKey>& keys, float t, Blend blend) {
  // Needs at least one key, which sample() ensures. Times up to the first key hold its value, and
  // times past the last key hold the last.
  if (t <= keys.front().time) return blend(keys.front().value, keys.front().value, 0.0f);
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    // Takes the first key at or after t: with keys at 1 s and 3 s, t = 2 gives a span of 2 and u =
    // 0.5. Of two keys at the same time, the first is used up to that time and the second from
    // then on, which makes a jump.
    if (t <= b.time) {
      float span = b.time - a.time;
      float u = span > 0.0f ? (t - a.time) / span : 1.0f;
      return blend(a.value, b.value, u);
    }
  }
  return blend(keys.back().value, keys.back().value, 0.0f);
}

bool by_time(const AnimKey& a, const AnimKey& b) { return a.time < b.time; }

}  // namespace

void AnimKey::declare_fields(Fields<AnimKey>& f) {
  f.add("time", &AnimKey::time).range(0, 3600).units("s");
  f.add("value", &AnimKey::value).doc("local position in metres, or local rotation in Euler degrees");
}

void AnimTrack::declare_fields(Fields<AnimTrack>& f) {
  f.add("target", &AnimTrack::target).doc("the object moved (usually a child of the player's object)");
  f.add("position", &AnimTrack::position).doc("local position keys");
  f.add("rotation", &AnimTrack::rotation).doc("local rotation keys, Euler degrees");
}

void AnimClip::declare_fields(Fields<AnimClip>& f) {
  f.add("name", &AnimClip::name);
  f.add("tracks", &AnimClip::tracks);
}

// The latest key time over all tracks, or 0 without keys. It looks at every key, so it does not
// depend on their order.
float AnimClip::length() const {
  float end = 0.0f;
  for (const AnimTrack& tr : tracks) {
    for (const AnimKey& k : tr.position) end = std::max(end, k.time);
    for (const AnimKey& k : tr.rotation) end = std::max(end, k.time);
  }
  return end;
}

// Tracks whose target is missing are skipped, and an empty key list leaves that part of the
// target's transform as it is.
void AnimClip::sample(float t) const {
  for (const AnimTrack& tr : tracks) {
    Transform* target = tr.target.get();
    if (!target) continue;
    if (!tr.position.empty()) {
      target->set_local_position(
          value_at(tr.position, t, [](Vec3 a, Vec3 b, float u) { return Vec3::lerp_unclamped(a, b, u); }));
    }
    if (!tr.rotation.empty()) {
      target->set_local_rotation(value_at(tr.rotation, t, [](Vec3 a, Vec3 b, float u) {
        // Each key is turned into a quaternion before blending, so the object turns along an arc
        // instead of having its three angles mixed separately.
        return Quat::slerp(Quat::euler(a), Quat::euler(b), u);
      }));
    }
  }
}

// Uses the first clip with this name and restarts it if it is already playing. An unknown name
// returns false and leaves the current clip running.
bool AnimationPlayer::play(std::string_view name) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != name) continue;
    // Content may list keys in any order; sort once, the first time the clip is used.
    for (AnimTrack& tr : clips[i].tracks) {
      if (!std::is_sorted(tr.position.begin(), tr.position.end(), by_time))
        std::stable_sort(tr.position.begin(), tr.position.end(), by_time);
      if (!std::is_sorted(tr.rotation.begin(), tr.rotation.end(), by_time))
        std::stable_sort(tr.rotation.begin(), tr.rotation.end(), by_time);
    }
    current_ = static_cast<int>(i);
    // Must come before set_time, which clears it again for a clip of length 0; such a clip is
    // posed once and is then finished.
    playing_ = true;
    set_time(0.0f);
    return true;
  }
  return false;
}

void AnimationPlayer::set_time(float seconds) {
  const AnimClip* clip = current();
  if (!clip) return;
  float length = clip->length();
  time_ = std::max(0.0f, seconds);
  // For a clip of 1 s, a time of 1.02 becomes 1 and playing stops, but the sample below still runs
  // so that the final pose is reached exactly. Setting an earlier time afterwards moves the pose
  // without resuming play.
  if (time_ >= length) {
    time_ = length;
    playing_ = false;
  }
  clip->sample(time_);
}

// The index is checked on each call, so a list of clips that has become shorter gives null instead
// of a read past its end.
const AnimClip* AnimationPlayer::current() const {
  return current_ >= 0 && static_cast<size_t>(current_) < clips.size() ? &clips[static_cast<size_t>(current_)] : nullptr;
}

const AnimClip* AnimationPlayer::find(std::string_view name) const {
  for (const AnimClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void AnimationPlayer::fixed_update() {
  if (!playing_) return;
  set_time(time_ + scene().time().fixed_delta_time());
}

void AnimationPlayer::declare_fields(Fields<AnimationPlayer>& f) {
  f.add("clips", &AnimationPlayer::clips);
}

void register_anim_components(TypeRegistry& registry) { registry.add<AnimationPlayer>("AnimationPlayer"); }

}  // namespace eng
