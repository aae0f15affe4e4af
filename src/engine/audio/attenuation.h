#pragma once
// How loud a voice is at the listener. Positional voices use a linear roll-off: full volume up
// to min_distance, then a straight line down to silence at max_distance (the voice's "range").
#include <algorithm>

namespace eng {

inline float linear_rolloff(float distance, float min_distance, float max_distance) {
  if (!(distance > min_distance)) return 1.0f;  // also catches NaN distances
  if (distance >= max_distance) return 0.0f;
  return 1.0f - (distance - min_distance) / (max_distance - min_distance);
}

// spatial_blend 0 is a plain 2D voice (the roll-off has no effect), 1 is fully positional.
inline float voice_gain(float volume, float master, float spatial_blend, float rolloff) {
  float blend = std::clamp(spatial_blend, 0.0f, 1.0f);
  return std::clamp(volume, 0.0f, 1.0f) * std::clamp(master, 0.0f, 1.0f) * (1.0f - blend + blend * rolloff);
}

}  // namespace eng
