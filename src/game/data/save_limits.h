#pragma once
// The values a save record can sanely hold. A record that comes from outside the running game
// (the stored text, a cloud block) is brought into these ranges before the game uses it: the
// sums at the end of a flight and the fuel clock then stay far from the 64-bit limits, the
// flight model never sees an upgrade stage it was not tuned for, and a hostile text cannot make
// the game allocate without bound.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/clock.h"
#include "game/data/game_save.h"

// Currencies and counters: 0 up to a billion billion, so that any sum of two stays inside 64 bits.
inline constexpr int64_t kMaxCount = 1'000'000'000'000'000'000;
// Clock readings (the fuel clock, deliveries, upgrades) lie within this many ticks of now,
// 300 years either way, or are 0 (none, or not stored).
inline constexpr int64_t kClockWindowTicks = 300LL * 36525 / 100 * 24 * 3600 * eng::kTicksPerSecond;
// Any array of the record: fifty times the longest a new player's record has.
inline constexpr size_t kMaxSaveArrayLength = 1000;
inline constexpr int kMaxUpgradeStage = 5;
inline constexpr int kMaxPercent = 100;

struct SaveLimits {
  int maxFuel = 200;  // GameData::maxFuel
  int64_t now = 0;    // the clock, in ticks
};

// Brings every field of `save` into its range (currencies and counters 0..kMaxCount, fuel
// 0..maxFuel, clock readings within the window of now, mission states -1..1, scene flags 0..1,
// plane and upgrade states 0..2, upgrade stages 0..5, times and distances finite and not
// negative, the completion 0..100 percent) and cuts arrays to kMaxSaveArrayLength. Returns one
// line per change: "planeSave[3].upgradeStage[1]: 1000000000 is above 5; now 5".
std::vector<std::string> KeepInRange(GAMESAVE& save, const SaveLimits& limits);
