#pragma once
// The statistics screen's figures: the save record's lifetime counters as one text block, one
// figure per line, in the order of the screen's captions.
#include <string>

struct GAMESAVE;

// Seconds, truncated to whole ones, as "hh:mm:ss", with "d." in front from one day on:
// 90061 -> "1.01:01:01", 3725.9 -> "01:02:05". A time that is negative or not a number shows
// as "00:00:00".
std::string PlayTimeSpan(double seconds);

// The 19 lines, each ending with a line feed: the overall progress ("#,##0.0" and "%"), the
// play time, the distance ("#,##0.0" and " km"), then the counters in "#,##0" (the funds
// totals after "$").
std::string StatisticsText(const GAMESAVE& save);
