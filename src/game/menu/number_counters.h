#pragma once
// The header's counters of funds, gold and fuel count towards the record's values instead of
// jumping: funds by a twentieth of the gap (snapping once under 20), gold by a twentieth while
// more than 100 away and then by one, fuel by one. The menu's header and every NumberDisplay
// share these steps.
#include <cstdint>

int64_t StepFunds(int64_t shown, int64_t target);
int64_t StepGold(int64_t shown, int64_t target);
int StepFuel(int shown, int target);

// One frame of the three counters.
struct CounterFrame {
  bool fundsMoved = false, goldMoved = false, fuelMoved = false;
  bool fuelUp = false;  // the fuel counter counts up
};

struct NumberCounters {
  int64_t funds = 0;
  int64_t diamonds = 0;
  int fuel = 0;

  CounterFrame Step(int64_t fundsTarget, int64_t goldTarget, int fuelTarget);
};
