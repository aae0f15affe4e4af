/*
 * Generates reproducible pseudo-random numbers: a seed is expanded into four state words, and the
 * floats, integers, points and rotations all draw from next_u32. The same seed and call sequence
 * give the same results, so an added or reordered draw changes what later calls receive. The shape
 * helpers retry until a sample fits, so they use a varying number of draws.
 */
#include "engine/math/random.h"

#include <cmath>

namespace eng {
namespace {
uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::seed_with(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = splitmix64(x), b = splitmix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever under xor, shift and rotate.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

// xoshiro128**: small state, fast, good statistics, fully specified output.
uint32_t Random::next_u32() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(next_u32() >> 8) * (1.0f / 16777215.0f); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps the subtraction from overflowing. For -2 to 3 the span is 5, and a draw
  // of 0x80000000 gives r = 2, so 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the result unbiased enough for game use and avoids a division.
  uint64_t r = (static_cast<uint64_t>(next_u32()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

Vec3 Random::inside_unit_sphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqr_magnitude() <= 1.0f) return p;
  }
}

Vec3 Random::on_unit_sphere() {
  for (;;) {
    Vec3 p = inside_unit_sphere();
    float m = p.magnitude();
    // Dividing by a very small length would magnify rounding error.
    if (m > 1e-3f) return p / m;
  }
}

Vec2 Random::inside_unit_circle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqr_magnitude() <= 1.0f) return p;
  }
}

Quat Random::rotation() {
  for (;;) {
    Quat q{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    float n = Quat::dot(q, q);
    // Rejecting the hypercube's corners keeps orientations evenly distributed.
    if (n > 1e-4f && n <= 1.0f) return q.normalized();
  }
}

Random& random() {
  static Random instance;
  return instance;
}

}  // namespace eng
