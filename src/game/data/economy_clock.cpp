#include "game/data/economy_clock.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include <limits>

#include "engine/storage/clock.h"
#include "game/data/saturating.h"

namespace {
constexpr double kFinishScale = 2.0;
constexpr double kFinishExponent = 0.33;
constexpr int64_t kSecondsPerDay = 24 * 3600;
}  // namespace

bool FuelStep(int& fuel, int64_t& fuelTime, int64_t now, int64_t fuelTicks, int maxFuel) {
  // A clock reading from the far past makes the span wider than 64 bits: then every unit is due.
  int64_t d;
  if (__builtin_sub_overflow(now, fuelTime, &d)) d = fuelTime > now ? 0 : std::numeric_limits<int64_t>::max();
  if (d <= 0 || fuelTicks <= 0) return false;
  const int64_t k = d / fuelTicks;
  const int64_t total = static_cast<int64_t>(fuel) + k + 1;  // k is at most 2^63 / fuelTicks
  // The next unit keeps the old rhythm: due one period after the last one that came.
  fuelTime = SaturatingAdd(now, fuelTicks - d % fuelTicks);
  if (total > maxFuel) {
    fuel = maxFuel;
    fuelTime = SaturatingAdd(now, fuelTicks);
  } else {
    fuel = static_cast<int>(total);
  }
  return true;
}

int64_t FinishPrice(int64_t ticksLeft) {
  const double minutes = static_cast<double>(std::max<int64_t>(ticksLeft, 0)) / static_cast<double>(eng::kTicksPerMinute);
  return std::max<int64_t>(1, static_cast<int64_t>(kFinishScale * std::pow(minutes, kFinishExponent)));
}

std::string TimeLeftLabel(int64_t ticks) {
  const int64_t seconds = ticks > 0 ? ticks / eng::kTicksPerSecond : 0;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string FuelTimerLabel(int64_t ticks) {
  const int64_t seconds = ticks > 0 ? ticks / eng::kTicksPerSecond : 0;
  return fmt::format("{:02}:{:02}:{:02}", seconds % kSecondsPerDay / 3600, seconds / 60 % 60, seconds % 60);
}
