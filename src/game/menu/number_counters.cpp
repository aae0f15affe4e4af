/*
 * Moves the shown funds, gold and fuel one frame closer to their targets and reports which of them
 * moved. A counter already at its target stays put and sets no flag.
 */
#include "game/menu/number_counters.h"

#include <cstdlib>

namespace {
constexpr double kShare = 0.05;        // of the gap, per frame
constexpr int64_t kFundsSnap = 20;     // a funds gap below this closes at once
constexpr int64_t kGoldOneByOne = 100; // a gold gap up to this closes one by one
}  // namespace

int64_t StepFunds(int64_t shown, int64_t target) {
  if (shown == target) return shown;
  const int64_t b = static_cast<int64_t>(static_cast<double>(shown) + kShare * static_cast<double>(target - shown));
  // From 0 to 1000 the first step gives 50. From 980 it gives 981, which leaves 19, so the target
  // is returned. Without this, a share below 1 would be cut off and a rising count would stall.
  return std::llabs(target - b) >= kFundsSnap ? b : target;
}

int64_t StepGold(int64_t shown, int64_t target) {
  if (shown == target) return shown;
  // A gap of 200 moves by 10, a gap of 100 by 1.
  if (std::llabs(target - shown) > kGoldOneByOne)
    return static_cast<int64_t>(static_cast<double>(shown) + kShare * static_cast<double>(target - shown));
  return shown + (target > shown ? 1 : -1);
}

int StepFuel(int shown, int target) {
  if (shown == target) return shown;
  return shown + (target > shown ? 1 : -1);
}

CounterFrame NumberCounters::Step(int64_t fundsTarget, int64_t goldTarget, int fuelTarget) {
  CounterFrame f;
  const int64_t newFunds = StepFunds(funds, fundsTarget);
  const int64_t newGold = StepGold(diamonds, goldTarget);
  const int newFuel = StepFuel(fuel, fuelTarget);
  // Compared before the fields are overwritten below, or no flag would be set.
  f.fundsMoved = newFunds != funds;
  f.goldMoved = newGold != diamonds;
  f.fuelMoved = newFuel != fuel;
  f.fuelUp = newFuel > fuel;
  funds = newFunds;
  diamonds = newGold;
  fuel = newFuel;
  return f;
}
