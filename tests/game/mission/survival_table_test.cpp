/*
 * Checks the fixed table of survival waves and the rule that turns a wave number into one of its
 * rows. The first two tests cover the table's shape, then chosen rows value by value; the third
 * pins its figures to float precision. The last one leaves the rows alone and exercises only the
 * index arithmetic for waves beyond the table.
 */
#include <gtest/gtest.h>

#include "game/mission/survival_table.h"


TEST(SurvivalTable, HasFortyRowsWithOneEntryPerEnemyInEveryList) {
  const auto waves = SurvivalWaveTable();
  ASSERT_EQ(waves.size(), static_cast<size_t>(kSurvivalWaveCount));
  for (size_t k = 0; k < waves.size(); ++k) {
    SCOPED_TRACE(k);
    const SurvivalWave& w = waves[k];
    // Rows 0-4 hold one enemy, 5-14 two, 15-24 three and the rest four; the list sizes are
    // asserted next because the loop below indexes by this count.
    EXPECT_EQ(w.enemyCount, k < 5 ? 1 : k < 15 ? 2 : k < 25 ? 3 : 4);
    const size_t n = static_cast<size_t>(w.enemyCount);
    ASSERT_EQ(w.planeID.size(), n);
    ASSERT_EQ(w.transID.size(), n);
    ASSERT_EQ(w.planeSpec.size(), n);
    ASSERT_EQ(w.ai_strenth.size(), n);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_GE(w.planeID[i], 0);
      EXPECT_LE(w.planeID[i], 9);
      EXPECT_GE(w.transID[i], 0);
      EXPECT_LE(w.transID[i], 7);
    }
  }
}

TEST(SurvivalTable, RowsMatchTheDesignedWaves) {
  struct Case { int row; std::vector<int> plane; std::vector<int> trans; float spec; float strength; };
  const Case cases[] = {
      {0, {0}, {0}, 0.1f, 0.35f},
      {4, {4}, {0}, 0.25f, 0.35f},  // the fifth wave comes from spawn point 0 again
      {5, {0, 0}, {1, 5}, 0.15f, 0.35f},
      {7, {2, 2}, {3, 7}, 0.25f, 0.35f},
      {10, {5, 5}, {3, 1}, 0.35f, 0.4f},
      {14, {9, 9}, {3, 1}, 0.5f, 0.4f},
      {15, {0, 0, 0}, {0, 1, 2}, 0.3f, 0.45f},
      {20, {5, 5, 5}, {1, 2, 3}, 0.5f, 0.48f},
      {25, {0, 0, 0, 0}, {2, 3, 0, 1}, 0.3f, 0.48f},
      {34, {9, 9, 9, 9}, {3, 0, 1, 2}, 0.5f, 0.48f},
      {35, {0, 0, 0, 0}, {2, 3, 0, 1}, 0.5f, 0.48f},
      {39, {4, 4, 4, 4}, {2, 3, 0, 1}, 0.5f, 0.48f},
  };
  const auto waves = SurvivalWaveTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const SurvivalWave& w = waves[c.row];
    EXPECT_EQ(w.planeID, c.plane);
    EXPECT_EQ(w.transID, c.trans);
    EXPECT_EQ(w.planeSpec, std::vector<float>(c.plane.size(), c.spec));
    EXPECT_EQ(w.ai_strenth, std::vector<float>(c.plane.size(), c.strength));
  }
}

TEST(SurvivalTable, FiguresAreSinglePrecision) {
  const auto waves = SurvivalWaveTable();
  // The tolerance tells the types apart: a double 0.35 is about 6e-9 away from the float's value,
  // well over 1e-10.
  EXPECT_NEAR(static_cast<double>(waves[0].ai_strenth[0]), 0.3499999940, 1e-10);
  EXPECT_NEAR(static_cast<double>(waves[20].ai_strenth[0]), 0.4799999893, 1e-10);
}

// Past row 39 the last `repeat` rows cycle: wave 59 with repeat 10 is 19 waves past the table, 19
// % 10 = 9, so row 30 + 9 = 39. Repeat 99 becomes 40, which sends wave 45 to row 5.
TEST(SurvivalTable, WavesPastTheTableCycleThroughItsLastRows) {
  struct Case { int wave; int repeat; int row; };
  const Case cases[] = {
      {0, 10, 0},   {39, 10, 39},  // inside the table
      {40, 10, 30}, {41, 10, 31}, {49, 10, 39}, {50, 10, 30}, {59, 10, 39}, {60, 10, 30},
      {40, 1, 39},  {41, 1, 39},  {500, 1, 39},
      {40, 40, 0},  {79, 40, 39}, {80, 40, 0},
      {45, 0, 39},  {45, -5, 39}, {45, 99, 5},  // bad repeat lengths are clamped to 1..40
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wave " << c.wave << " repeat " << c.repeat);
    EXPECT_EQ(WaveClamp(c.wave, kSurvivalWaveCount, c.repeat), c.row);
  }
}
