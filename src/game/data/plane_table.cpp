// The plane rows: prices, delivery times, figures and upgrade steps.
#include "engine/storage/clock.h"
#include "game/data/game_data.h"

namespace {

// A scales the prices (10000 funds per unit), B the times (minutes).
struct PlaneRow {
  int64_t A;
  int64_t B;
  float spec[4];
};

const PlaneRow kPlanes[14] = {
    {2, 1, {0.16f, 0.18f, 0.16f, 0.14f}},   {2, 1, {0.16f, 0.2f, 0.14f, 0.14f}},
    {5, 10, {0.2f, 0.24f, 0.28f, 0.24f}},   {5, 10, {0.24f, 0.34f, 0.18f, 0.2f}},
    {12, 60, {0.32f, 0.26f, 0.38f, 0.32f}}, {12, 60, {0.36f, 0.32f, 0.28f, 0.32f}},
    {30, 240, {0.4f, 0.45f, 0.35f, 0.4f}},  {30, 240, {0.45f, 0.35f, 0.4f, 0.4f}},
    {80, 480, {0.56f, 0.4f, 0.48f, 0.48f}}, {80, 480, {0.48f, 0.58f, 0.42f, 0.44f}},
    {10, 40, {0.05f, 0.05f, 0.85f, 0.85f}}, {10, 40, {0.05f, 0.05f, 0.85f, 0.85f}},
    {8, 20, {0.05f, 0.05f, 0.7f, 0.0f}},    {30, 240, {0.4f, 0.4f, 0.4f, 0.4f}},
};

}  // namespace

void GameData::PlaneData() {
  constexpr int64_t minute = eng::kTicksPerMinute;
  for (int i = 0; i < 14; ++i) {
    const PlaneRow& row = kPlanes[i];
    PLANEDATA& p = planeData[i];
    p.priceFund = row.A * 10000;
    p.priceDiamond = 0;
    p.time = 3 * row.B * minute;
    // Stages 1 to 3 cost funds and take time; stages 4 and 5 cost gold and are immediate.
    for (int k = 0; k < 3; ++k)
      p.upgradeData[k] = UPGRADEDATA{(k + 1) * 1000 * row.A, 0, (k + 1) * row.B * minute};
    p.upgradeData[3] = UPGRADEDATA{0, 4 * row.A, 0};
    p.upgradeData[4] = UPGRADEDATA{0, 5 * row.A, 0};
    for (int f = 0; f < 4; ++f) {
      p.spec[f] = row.spec[f];
      p.plus[f] = 0.04f;
    }
  }
}
