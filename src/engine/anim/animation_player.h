#pragma once
// A small keyframe player for mechanical parts: landing gear folding, bomb-bay doors opening.
// A clip moves child objects (local position and/or local rotation) over a short time; the
// player runs one clip at a time, from its start or from any time in it.
//
//   {"type": "AnimationPlayer", "clips": [
//     {"name": "Land", "tracks": [
//       {"target": {"ref": "GearL"}, "rotation": [{"time": 0, "value": [0, 0, 85]},
//                                                 {"time": 1.8, "value": [0, 0, 0]}]}]}]}
//
// Time advances with the fixed step (0.02 s per step, paused with the game), so whatever reads
// is_playing() in the simulation sees the same thing at any frame rate. Poses are applied when
// a clip starts, on every jump and on every step while it plays.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace eng {

struct AnimKey {
  float time = 0.0f;  // seconds from the clip's start
  Vec3 value;         // local position (metres) or local rotation (Euler degrees, z-x-y)
  static void declare_fields(Fields<AnimKey>& f);
};

// The keys of one moving object; keys are sorted by time when the clip is first used.
// Before the first key the first value holds, after the last the last value.
struct AnimTrack {
  Ref<Transform> target;
  std::vector<AnimKey> position;  // empty: the position is left alone
  std::vector<AnimKey> rotation;  // empty: the rotation is left alone (keys interpolate by slerp)
  static void declare_fields(Fields<AnimTrack>& f);
};

struct AnimClip {
  std::string name;
  std::vector<AnimTrack> tracks;
  // The time of its last key.
  float length() const;
  // Puts every target at its pose for time t.
  void sample(float t) const;
  static void declare_fields(Fields<AnimClip>& f);
};

class AnimationPlayer : public Behaviour {
 public:
  std::vector<AnimClip> clips;

  // Starts the named clip from time 0; false (and nothing changes) when there is no such clip.
  bool play(std::string_view name);
  // Jumps within the current clip. At or past its end the final pose is shown and the clip
  // stops; earlier times keep it playing from there.
  void set_time(float seconds);
  float time() const { return time_; }
  // True from play() until the clip's end is reached.
  bool is_playing() const { return playing_; }
  // The clip last started (also after it ended), or null.
  const AnimClip* current() const;
  const AnimClip* find(std::string_view name) const;
  // Holds the current pose; is_playing() turns false.
  void stop() { playing_ = false; }

  void fixed_update() override;
  static void declare_fields(Fields<AnimationPlayer>& f);

 private:
  int current_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;
};

void register_anim_components(TypeRegistry& registry);

}  // namespace eng
