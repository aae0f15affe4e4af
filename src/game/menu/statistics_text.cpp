/*
 * Turns the save record's lifetime counters into the text block of the statistics screen.
 * StatisticsText appends one formatted figure after another and leaves the play time to
 * PlayTimeSpan, which bounds the seconds before splitting them into days and a clock.
 */
#include "game/menu/statistics_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "game/data/game_save.h"
#include "game/text/number_format.h"

namespace {
constexpr int64_t kSecondsPerDay = 86400;
// Beyond this the seconds no longer fit the count (a damaged record); it shows as that many.
constexpr double kLongestSpan = 9.0e15;
}  // namespace

std::string PlayTimeSpan(double seconds) {
  // Infinity counts as not finite too, so it shows as zero rather than as the longest span.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const int64_t whole = static_cast<int64_t>(std::trunc(std::min(seconds, kLongestSpan)));
  const int64_t days = whole / kSecondsPerDay;
  const int64_t rest = whole % kSecondsPerDay;
  // For 90061 seconds, days is 1 and rest is 3661, which gives 1 hour, 61 % 60 = 1 minute and 1
  // second.
  const std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest / 60 % 60, rest % 60);
  return days > 0 ? fmt::format("{}.{}", days, clock) : clock;
}

std::string StatisticsText(const GAMESAVE& s) {
  std::string out;
  auto line = [&out](const std::string& text) { out += text + "\n"; };
  line(FormatTenths(s.totalPercent) + "%");
  line(PlayTimeSpan(s.totalPlayTime));
  line(FormatTenths(s.totalDistance) + " km");
  // The captions stand apart from this text, so inserting or moving a value shifts the figures
  // after it against them.
  for (int64_t v : {s.missionCompletes, s.missionFails, s.missionStarts, s.planeKills, s.shipKills, s.carKills,
                    s.buildingKills, s.totalDeath, s.maxSurvivalKills, s.maxSurvivalWaves, s.totalSurvivalKills,
                    s.totalSurvivalWaves})
    line(FormatCount(v));
  line("$" + FormatCount(s.totalFundsEarned));
  line("$" + FormatCount(s.totalFundsSpent));
  line(FormatCount(s.totalGoldEarned));
  line(FormatCount(s.totalGoldSpent));
  return out;
}
