#pragma once
// The waves of the survival mode. Row k of the table is wave k + 1; after the last row the
// mission's last waveRepeat rows come round again.
#include <vector>

#include "engine/core/fields.h"

struct SurvivalWave {
  int enemyCount = 0;
  std::vector<int> planeID;        // aircraft template of each enemy
  std::vector<int> transID;        // spawn point of each enemy (Mission.enemyTrans)
  std::vector<float> planeSpec;    // the value of all four figures of each enemy
  std::vector<float> ai_strenth;   // 0 patrol, -1 patrol as a turret, else chase with this strength

  static void declare_fields(eng::Fields<SurvivalWave>& f);
};

inline constexpr int kSurvivalWaveCount = 40;

// The 40 waves, in order.
std::vector<SurvivalWave> SurvivalWaveTable();

// The table row flown as wave number `wave` (waves cleared so far, from 0) of a table of
// `length` rows whose last `repeat` rows cycle once it is exhausted. `repeat` is clamped to
// 1..length, so a bad map value cannot divide by zero or index outside the table.
int WaveClamp(int wave, int length, int repeat);

