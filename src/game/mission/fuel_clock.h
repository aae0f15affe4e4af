#pragma once
// The fuel clock of the end and pause dialogs: the regeneration rule the menu applies too (one
// unit per fuelTicks of real time, the first due at fuelTime), and the time-left label.
#include <cstdint>
#include <string>

// Adds the units due by `now` to fuel and moves fuelTime to the next unit; a full tank holds
// maxFuel and starts a fresh period. True when fuel was added.
bool FuelStep(int& fuel, int64_t& fuelTime, int64_t now, int64_t fuelTicks, int maxFuel);

// "HH:MM:SS" of a span of ticks; a span already over shows "00:00:00".
std::string TimeLeftLabel(int64_t ticks);
