/*
 * Supplies UTC ticks from the system clock, or from an installed clock that the caller keeps
 * alive.
 */
#include "engine/storage/clock.h"

#include <chrono>

namespace eng {

int64_t SystemClock::now_ticks() const {
  using namespace std::chrono;
  auto since_unix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // Whole ticks only: 1,250 ns adds 12.
  return kUnixEpochTicks + since_unix / 100;
}

namespace {
UtcClock* g_clock = nullptr;
}

UtcClock& utc_clock() {
  static SystemClock system;
  return g_clock ? *g_clock : system;
}

void set_utc_clock(UtcClock* clock) { g_clock = clock; }

}  // namespace eng
