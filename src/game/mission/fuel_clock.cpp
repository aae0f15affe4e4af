/*
 * Settles fuel regeneration by integer arithmetic on tick counts, so that one call covers any
 * number of missed periods, and formats the time left.
 */
#include "game/mission/fuel_clock.h"

#include <fmt/format.h>

#include "engine/storage/clock.h"

bool FuelStep(int& fuel, int64_t& fuelTime, int64_t now, int64_t fuelTicks, int maxFuel) {
  const int64_t d = now - fuelTime;
  if (d <= 0 || fuelTicks <= 0) return false;
  const int64_t k = d / fuelTicks;
  const int64_t added = k + 1;
  const int64_t total = static_cast<int64_t>(fuel) + added;
  // Keeps the part period already run: with fuelTicks 10, fuelTime 100 and now 125, three units
  // are added and the next is due at 130.
  fuelTime = now + fuelTicks - (d - k * fuelTicks);
  if (total > maxFuel) {
    fuel = maxFuel;
    fuelTime = now + fuelTicks;
  } else {
    fuel = static_cast<int>(total);
  }
  return true;
}

std::string TimeLeftLabel(int64_t ticks) {
  const int64_t seconds = ticks > 0 ? ticks / eng::kTicksPerSecond : 0;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
