/*
 * Clamps each component, rounds it to an integer and shifts it into a 32-bit word, with x or red
 * in the lowest bits; unpacking reverses this to within rounding.
 */
#pragma once
// Compact vertex attributes: unit normals in 10:10:10:2 signed integers, colours in 8 bits a
// channel, as the graphics side reads them.
#include <cmath>
#include <cstdint>

#include "engine/math/vec.h"

namespace eng {

inline uint32_t pack_normal(Vec3 n) {
  auto q = [](float v) {
    int i = static_cast<int>(std::lround(mathf::clamp(v, -1.0f, 1.0f) * 511.0f));
    // The mask drops the sign bits that would overrun the neighbouring fields: -1 becomes -511,
    // stored as 0x201.
    return static_cast<uint32_t>(i) & 0x3ffu;
  };
  return q(n.x) | (q(n.y) << 10) | (q(n.z) << 20);
}

inline Vec3 unpack_normal(uint32_t p) {
  auto u = [](uint32_t bits) {
    int v = static_cast<int>(bits & 0x3ffu);
    // Restores the sign: 0x201 is 513, and 513 - 1024 gives -511, so -1 comes back exactly.
    if (v >= 512) v -= 1024;
    return std::max(static_cast<float>(v) / 511.0f, -1.0f);
  };
  return {u(p), u(p >> 10), u(p >> 20)};
}

inline uint32_t pack_color(Color c) {
  auto q = [](float v) { return static_cast<uint32_t>(std::lround(mathf::clamp01(v) * 255.0f)); };
  return q(c.r) | (q(c.g) << 8) | (q(c.b) << 16) | (q(c.a) << 24);
}

inline Color unpack_color(uint32_t p) {
  return {static_cast<float>(p & 255) / 255.0f, static_cast<float>((p >> 8) & 255) / 255.0f,
          static_cast<float>((p >> 16) & 255) / 255.0f, static_cast<float>((p >> 24) & 255) / 255.0f};
}

}  // namespace eng
