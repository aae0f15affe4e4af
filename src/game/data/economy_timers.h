#pragma once
// The timer pass: the three things in the economy that run on real time, all kept in the save
// record as absolute clock readings so that they advance while the game is closed. Fuel comes
// back up to the ceiling, bought planes are delivered, upgrades bought with funds complete, and
// for the plane on display the remaining times and the gold prices to finish them are worked
// out. The pass changes only the record; the menu shows what it reports.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/game_save.h"
#include "game/data/game_tables.h"

// What the record's ownership and upgrade numbers mean.
namespace PlaneState {
inline constexpr int NotOwned = 0;
inline constexpr int Owned = 1;
inline constexpr int Delivering = 2;
}  // namespace PlaneState
namespace UpgradeState {
inline constexpr int Idle = 0;
inline constexpr int Running = 2;
}  // namespace UpgradeState
inline constexpr int kMaxUpgradeStage = 5;

// A wait of the plane on display that is still running.
struct WaitShown {
  bool running = false;
  int64_t ticksLeft = 0;
  int64_t finishPrice = 0;  // gold to finish it now
};

struct TimerPass {
  bool fuelAdded = false;
  bool fuelFull = false;                          // fuel stands at the ceiling after the pass
  std::vector<int> delivered;                     // planes whose delivery completed
  std::vector<std::array<int, 2>> upgraded;       // (plane, figure) whose upgrade completed
  std::vector<std::string> repaired;              // what an impossible record held, and what it holds now
  bool changed = false;                           // the record changed: store it
  // The plane on display (none when shownPlane is outside the tables).
  WaitShown delivery;
  std::array<WaitShown, kFigureCount> upgrades{};
};

// Runs the pass at `now` over the planes of the table. Timers the clock could not have produced
// (before the year 1, or further ahead than their whole wait and a day of a clock set back)
// are first brought within reach, each with a line in `repaired`; planes, stages and money are
// never taken away.
TimerPass RunTimerPass(GAMESAVE& save, std::span<const PLANEDATA> planes, int64_t now, int shownPlane, int maxFuel,
                       int64_t fuelTicks);

// The pass over GameData's tables and record at the installed clock's time; stores the record
// when it changed and logs what was repaired.
TimerPass RunTimerPass(int shownPlane);
