#pragma once
// Sums of the save record's 64-bit amounts stop at the limits instead of wrapping round: a
// counter at its top stays there, it never turns into a large negative number.
#include <cstdint>
#include <limits>

inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
