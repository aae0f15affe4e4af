#include "game/data/economy_clock.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/storage/clock.h"

namespace {
constexpr double kFinishScale = 2.0;
constexpr double kFinishExponent = 0.33;
constexpr int64_t kSecondsPerDay = 24 * 3600;
}  // namespace

bool FuelStep(int& fuel, int64_t& fuelTime, int64_t now, int64_t fuelTicks, int maxFuel) {
  const int64_t d = now - fuelTime;
  if (d <= 0 || fuelTicks <= 0) return false;
  const int64_t k = d / fuelTicks;
  const int64_t added = k + 1;
  const int64_t total = static_cast<int64_t>(fuel) + added;
  fuelTime = now + fuelTicks - (d - k * fuelTicks);
  if (total > maxFuel) {
    fuel = maxFuel;
    fuelTime = now + fuelTicks;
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
