#pragma once
// The economy's clock rules, shared by the menu's timer pass and the flight's fuel dialog: fuel
// comes back one unit per fuelTicks of real time up to maxFuel, a delivery or an upgrade under
// way can be finished at once for gold by what is left of it, and the time labels.
// Clock readings are UtcClock ticks (100 ns since the start of year 1, UTC).
#include <cstdint>
#include <string>

// Adds the units due by `now` to fuel and moves fuelTime to the next unit, keeping the old
// rhythm; a full tank holds maxFuel and starts a fresh period. True when fuel was added.
bool FuelStep(int& fuel, int64_t& fuelTime, int64_t now, int64_t fuelTicks, int maxFuel);

// The gold that finishes a wait of `ticksLeft` at once: max(1, trunc(2 T^0.33)) for T minutes.
int64_t FinishPrice(int64_t ticksLeft);

// "HH:MM:SS" of a span of ticks, the hours not limited to a day; a span already over shows
// "00:00:00". The remaining time of deliveries and upgrades.
std::string TimeLeftLabel(int64_t ticks);

// The fuel timer's "HH:MM:SS", its hours the hours of the day (0-23) as the clock shows them.
std::string FuelTimerLabel(int64_t ticks);
