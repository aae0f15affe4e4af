#pragma once
// Game time. The simulation advances in fixed steps of 0.02 s counted as an integer tick;
// clocks derived from it are ticks x 0.02, never a running float sum.
#include <cstdint>

namespace eng {

inline constexpr float kFixedDeltaTime = 0.02f;
inline constexpr int64_t kFixedStepMicros = 20000;

struct Time {
  // 0 stops the fixed steps and scaled time; 1 is real time.
  float time_scale = 1.0f;
  // At most this many fixed steps are run to catch up in one frame; the rest is dropped.
  int max_catch_up_steps = 10;

  int64_t fixed_tick = 0;    // fixed steps completed (inside a step: that step's index)
  int64_t frame_count = 0;
  bool in_fixed_step = false;

  float frame_delta = 0;           // scaled time of the current frame
  float unscaled_frame_delta = 0;  // real time of the current frame
  double game_time = 0;            // scaled clock, including the current frame
  double unscaled_time = 0;        // real time since the engine started

  // Frame time as behaviours see it: the fixed step length inside a fixed step.
  float delta_time() const { return in_fixed_step ? kFixedDeltaTime : frame_delta; }
  float fixed_delta_time() const { return kFixedDeltaTime; }
  // The game clock: inside a fixed step the fixed-step clock.
  double time() const { return in_fixed_step ? fixed_time() : game_time; }
  double fixed_time() const { return static_cast<double>(fixed_tick) * kFixedDeltaTime; }
  // Converts a delay in game seconds to whole fixed steps (at least one).
  static int64_t seconds_to_steps(float seconds);
};

}  // namespace eng
