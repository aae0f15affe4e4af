#pragma once
// The one seedable random generator. Every random choice of the simulation goes through an
// instance of this, so the same seed and inputs give the same flight.
#include <cstdint>

#include "engine/math/quat.h"

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eedULL) { seed_with(seed); }
  void seed_with(uint64_t seed);

  uint32_t next_u32();
  // Uniform in [0, 1] inclusive of both ends.
  float value();
  // Uniform float in [min, max] (both inclusive); min > max is allowed and swaps roles.
  float range(float min, float max);
  // Uniform int in [min, max) (max exclusive); returns min when max <= min.
  int range(int min, int max);
  Vec3 inside_unit_sphere();
  Vec3 on_unit_sphere();
  Vec2 inside_unit_circle();
  Quat rotation();

  struct State { uint32_t s[4]; };
  State state() const { return {{s_[0], s_[1], s_[2], s_[3]}}; }
  void set_state(const State& st) { for (int i = 0; i < 4; ++i) s_[i] = st.s[i]; }

 private:
  uint32_t s_[4];
};

// The process-wide generator the game uses. Scenes reseed it on load; tests reseed it freely.
Random& random();

}  // namespace eng
