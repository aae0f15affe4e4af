/*
 * Computes repeatable 2D gradient noise by hashing the four lattice corners around a point, taking
 * a gradient from each hash and blending the results. The permutation table is built on first use
 * and then shared. The pattern repeats every 256 units on both axes and equals 0.5 at integer
 * points, where the gradient terms vanish.
 */
#include "engine/math/noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// A fixed permutation, so the noise field is the same on every run and machine.
std::array<uint8_t, 512> make_permutation() {
  std::array<uint8_t, 512> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
  uint32_t s = 0x2545F491u;
  for (int i = 255; i > 0; --i) {
    s ^= s << 13; s ^= s >> 17; s ^= s << 5;
    int j = static_cast<int>(s % static_cast<uint32_t>(i + 1));
    std::swap(p[i], p[j]);
  }
  // The second copy spares a wrap: the largest lookup index is 255 + 255 + 1 = 511.
  for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
  return p;
}

const std::array<uint8_t, 512>& perm() {
  static const auto p = make_permutation();
  return p;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without creases.
inline float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
inline float grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float perlin_noise(float x, float y) {
  const auto& p = perm();
  float fx = std::floor(x), fy = std::floor(y);
  // The mask wraps negative cells too: -1 becomes 255.
  int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
  int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
  float xf = x - fx, yf = y - fy;
  float u = fade(xf), v = fade(yf);
  int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
  int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  float x1 = grad(aa, xf, yf) + u * (grad(ba, xf - 1, yf) - grad(aa, xf, yf));
  float x2 = grad(ab, xf, yf - 1) + u * (grad(bb, xf - 1, yf - 1) - grad(ab, xf, yf - 1));
  float n = x1 + v * (x2 - x1);  // about -1..1
  float r = 0.5f + 0.5f * n;
  return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
}

}  // namespace eng
