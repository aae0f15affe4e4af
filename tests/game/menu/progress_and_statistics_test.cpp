// The campaign percentages and the statistics screen's text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/game_data.h"
#include "game/data/game_save.h"
#include "game/menu/campaign_progress.h"
#include "game/menu/statistics_text.h"

namespace {

// Checks how completed missions become percentages and how a record becomes the statistics text.
// Two small builders make a campaign table and a matching record, which the percentage tests pass
// in together. The text tests compare whole strings, so a line out of order fails as surely as a
// wrong number.
CAMPAIGNDATA CampaignOf(int missions) {
  CAMPAIGNDATA c;
  c.missionData.resize(static_cast<size_t>(missions));
  return c;
}

// Completed(4, 2) gives 1, 1, 0, -1: two done, one open, the rest locked. done must not exceed
// total, or the loop writes past the end.
CAMPAIGNSAVE Completed(int total, int done) {
  CAMPAIGNSAVE s;
  s.missionState.assign(static_cast<size_t>(total), -1);
  for (int m = 0; m < done; ++m) s.missionState[static_cast<size_t>(m)] = 1;
  if (done < total) s.missionState[static_cast<size_t>(done)] = 0;
  return s;
}

TEST(CampaignProgress, PercentPerCampaignAndTotal) {
  struct Case {
    int missions, done, percent;
  };
  // Percentages are cut, not rounded: 2 of 3 gives 66. A campaign without missions gives 0 instead
  // of dividing by zero.
  for (const Case& c : {Case{10, 3, 30}, Case{20, 7, 35}, Case{10, 10, 100}, Case{20, 20, 100}, Case{20, 0, 0},
                        Case{3, 2, 66}, Case{0, 0, 0}})
    EXPECT_EQ(CampaignPercent(CampaignOf(c.missions), Completed(c.missions, c.done)), c.percent)
        << c.done << " of " << c.missions;
  // A record shorter than the table counts the missions it lacks as not completed.
  EXPECT_EQ(CampaignPercent(CampaignOf(10), Completed(4, 4)), 40);
  // The campaigns weigh 0.2, 0.4 and 0.4, so this is 6 + 14 + 0.
  EXPECT_FLOAT_EQ(TotalPercent({30, 35, 0}), 20.0f);
  EXPECT_FLOAT_EQ(TotalPercent({100, 100, 100}), 100.0f);
}

TEST(CampaignProgress, TheGameTablesAndARecordGiveTheSavedTotal) {
  GameData::Init();
  // A copy, because ComputePercentages also writes totalPercent into the record it is given.
  GAMESAVE save = GameData::gameSave;
  save.campaignSave[0] = Completed(10, 3);
  save.campaignSave[1] = Completed(20, 7);
  const auto percent = ComputePercentages(GameData::campaignData, save);
  EXPECT_EQ(percent[0], 30);
  EXPECT_EQ(percent[1], 35);
  EXPECT_EQ(percent[2], 0);
  EXPECT_FLOAT_EQ(save.totalPercent, 0.2f * 30 + 0.4f * 35);
}

TEST(Statistics, PlayTimeFormats) {
  EXPECT_EQ(PlayTimeSpan(90061), "1.01:01:01");
  EXPECT_EQ(PlayTimeSpan(3725.9), "01:02:05");
  EXPECT_EQ(PlayTimeSpan(0), "00:00:00");
  // Fractions of a second are dropped; rounding up would show a full day too early.
  EXPECT_EQ(PlayTimeSpan(86399.99), "23:59:59");
  EXPECT_EQ(PlayTimeSpan(86400), "1.00:00:00");
  EXPECT_EQ(PlayTimeSpan(12 * 86400 + 7), "12.00:00:07");
  EXPECT_EQ(PlayTimeSpan(-5), "00:00:00");
  EXPECT_EQ(PlayTimeSpan(std::numeric_limits<double>::quiet_NaN()), "00:00:00");
  EXPECT_EQ(PlayTimeSpan(std::numeric_limits<double>::infinity()), "00:00:00");
}

TEST(Statistics, AFreshRecordShowsZeros) {
  EXPECT_EQ(StatisticsText(GAMESAVE{}),
            "0.0%\n00:00:00\n0.0 km\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n$0\n$0\n0\n0\n");
}

TEST(Statistics, EveryLineInItsPlaceAndFormat) {
  GAMESAVE s;
  // One decimal is shown, and the half goes up: 37.25 becomes 37.3.
  s.totalPercent = 37.25f;
  s.totalPlayTime = 90061;
  s.totalDistance = 12345.67;
  // The counts all differ, so two swapped lines cannot go unnoticed.
  s.missionCompletes = 1;
  s.missionFails = 2;
  s.missionStarts = 3;
  s.planeKills = 1234;
  s.shipKills = 5;
  s.carKills = 6;
  s.buildingKills = 7;
  s.totalDeath = 8;
  s.maxSurvivalKills = 9;
  s.maxSurvivalWaves = 10;
  s.totalSurvivalKills = 11;
  s.totalSurvivalWaves = 12;
  s.totalFundsEarned = 1234567;
  s.totalFundsSpent = 1000;
  s.totalGoldEarned = 15;
  s.totalGoldSpent = 16;
  EXPECT_EQ(StatisticsText(s),
            "37.3%\n1.01:01:01\n12,345.7 km\n1\n2\n3\n1,234\n5\n6\n7\n8\n9\n10\n11\n12\n$1,234,567\n$1,000\n15\n16\n");
}

}  // namespace
