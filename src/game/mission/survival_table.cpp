/*
 * Holds the survival waves in a compact constant table and expands them into the per-enemy lists
 * that the game reads. SurvivalWaveTable repeats a row's plane, figures and strength once per
 * enemy and copies the spawn points. WaveClamp is separate arithmetic: it turns an ever-growing
 * wave number into a row index for a table of whatever length it is given.
 */
#include "game/mission/survival_table.h"

#include <algorithm>
#include <array>

namespace {

// Every enemy of a row flies the same plane with the same figures and strength; only the
// spawn points differ.
struct Row {
  int count;
  int plane;
  // Just the first count entries are copied out; the rest are zero filler. count must stay within
  // the four places.
  std::array<int, 4> trans;
  float spec;
  float strength;
};

// A row left out of this list would still compile and become a wave of no enemies, so keep the
// number of rows in step with kSurvivalWaveCount.
constexpr std::array<Row, kSurvivalWaveCount> kRows{{
    {1, 0, {0}, 0.1f, 0.35f},
    {1, 1, {1}, 0.1f, 0.35f},
    {1, 2, {2}, 0.15f, 0.35f},
    {1, 3, {3}, 0.2f, 0.35f},
    {1, 4, {0}, 0.25f, 0.35f},
    {2, 0, {1, 5}, 0.15f, 0.35f},
    {2, 1, {2, 6}, 0.2f, 0.35f},
    {2, 2, {3, 7}, 0.25f, 0.35f},
    {2, 3, {0, 4}, 0.3f, 0.35f},
    {2, 4, {1, 5}, 0.35f, 0.35f},
    {2, 5, {3, 1}, 0.35f, 0.4f},
    {2, 6, {0, 2}, 0.4f, 0.4f},
    {2, 7, {1, 3}, 0.45f, 0.4f},
    {2, 8, {2, 0}, 0.5f, 0.4f},
    {2, 9, {3, 1}, 0.5f, 0.4f},
    {3, 0, {0, 1, 2}, 0.3f, 0.45f},
    {3, 1, {1, 2, 3}, 0.35f, 0.45f},
    {3, 2, {2, 3, 0}, 0.4f, 0.45f},
    {3, 3, {3, 0, 1}, 0.45f, 0.45f},
    {3, 4, {0, 1, 2}, 0.5f, 0.45f},
    {3, 5, {1, 2, 3}, 0.5f, 0.48f},
    {3, 6, {2, 3, 0}, 0.5f, 0.48f},
    {3, 7, {3, 0, 1}, 0.5f, 0.48f},
    {3, 8, {0, 1, 2}, 0.5f, 0.48f},
    {3, 9, {1, 2, 3}, 0.5f, 0.48f},
    {4, 0, {2, 3, 0, 1}, 0.3f, 0.48f},
    {4, 1, {3, 0, 1, 2}, 0.35f, 0.48f},
    {4, 2, {0, 1, 2, 3}, 0.4f, 0.48f},
    {4, 3, {1, 2, 3, 0}, 0.45f, 0.48f},
    {4, 4, {2, 3, 0, 1}, 0.5f, 0.48f},
    {4, 5, {3, 0, 1, 2}, 0.5f, 0.48f},
    {4, 6, {0, 1, 2, 3}, 0.5f, 0.48f},
    {4, 7, {1, 2, 3, 0}, 0.5f, 0.48f},
    {4, 8, {2, 3, 0, 1}, 0.5f, 0.48f},
    {4, 9, {3, 0, 1, 2}, 0.5f, 0.48f},
    {4, 0, {2, 3, 0, 1}, 0.5f, 0.48f},
    {4, 1, {3, 0, 1, 2}, 0.5f, 0.48f},
    {4, 2, {0, 1, 2, 3}, 0.5f, 0.48f},
    {4, 3, {1, 2, 3, 0}, 0.5f, 0.48f},
    {4, 4, {2, 3, 0, 1}, 0.5f, 0.48f},
}};

}  // namespace

void SurvivalWave::declare_fields(eng::Fields<SurvivalWave>& f) {
  f.add("enemyCount", &SurvivalWave::enemyCount).range(0, 64);
  f.add("planeID", &SurvivalWave::planeID);
  f.add("transID", &SurvivalWave::transID);
  f.add("planeSpec", &SurvivalWave::planeSpec);
  f.add("ai_strenth", &SurvivalWave::ai_strenth);
}

std::vector<SurvivalWave> SurvivalWaveTable() {
  std::vector<SurvivalWave> waves;
  waves.reserve(kRows.size());
  for (const Row& row : kRows) {
    SurvivalWave wave;
    wave.enemyCount = row.count;
    wave.planeID.assign(row.count, row.plane);
    wave.transID.assign(row.trans.begin(), row.trans.begin() + row.count);
    wave.planeSpec.assign(row.count, row.spec);
    wave.ai_strenth.assign(row.count, row.strength);
    waves.push_back(std::move(wave));
  }
  return waves;
}

// Subtracts whole cycles of r until the wave falls in the last r rows. With length 40 and repeat
// 10, wave 40 gives 40 - 10 * (10 / 10) = 30, wave 49 gives 39, and wave 50 gives 50 - 10 * (20 /
// 10) = 30 again. An empty table gives 0, which is no valid row, so the caller has to check the
// range as SpawnWave does.
int WaveClamp(int wave, int length, int repeat) {
  if (length <= 0) return 0;
  if (wave < length) return std::max(wave, 0);
  const int r = std::clamp(repeat, 1, length);
  return wave - r * ((wave + r - length) / r);
}

