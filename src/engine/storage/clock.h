#pragma once
// The UTC clock of the game's economy: 64-bit counts of 100-nanosecond ticks since the start
// of 1 January of year 1 (proleptic Gregorian, UTC). One minute is 600,000,000 ticks.
// Injectable, so tests can move time.
#include <cstdint>
#include <memory>

namespace eng {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

class UtcClock {
 public:
  virtual ~UtcClock() = default;
  virtual int64_t now_ticks() const = 0;
};

// The system's real time.
class SystemClock final : public UtcClock {
 public:
  int64_t now_ticks() const override;
};

// A clock that tests set and advance by hand.
class ManualClock final : public UtcClock {
 public:
  explicit ManualClock(int64_t ticks = kUnixEpochTicks) : ticks_(ticks) {}
  int64_t now_ticks() const override { return ticks_; }
  void set(int64_t ticks) { ticks_ = ticks; }
  void advance(int64_t ticks) { ticks_ += ticks; }

 private:
  int64_t ticks_;
};

// The clock the game reads; the system clock unless a test or tool installed another.
UtcClock& utc_clock();
void set_utc_clock(UtcClock* clock);  // nullptr restores the system clock

}  // namespace eng
