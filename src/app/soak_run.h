#pragma once
// The headless soak (--headless --soak HOURS): flights back to back in one process for that many
// hours of game time, to show that memory stays flat over a long session. Survival waves are
// flown by the mission pilot for an hour of game time on each survival map the game has; then
// every campaign mission the game has, each to its end, and round again. Missions and maps
// listed in the tables but not authored yet are refused at set-up and left out (the report
// names them). The resident memory is sampled every minute of game time; the run fails (exit
// status kSoakGrowthStatus) when its peak grows by more than kSoakGrowthLimit once every flight
// has flown once (the first round loads each mission's templates into the content library,
// which keeps them for the run). The report (--report) holds the flights, the samples, the
// growth after the first minute and after the first round.
#include "app/command_line.h"

namespace eng {
class Engine;
}

namespace app {

inline constexpr int kSoakGrowthStatus = 4;
inline constexpr double kSoakGrowthLimit = 0.05;

int run_headless_soak(eng::Engine& engine, const CommandLine& o);

}  // namespace app
