#include "game/mission/rewards.h"

#include <algorithm>
#include <cmath>

int64_t MissionBonus(int64_t rewardFund, float bonusMul, int blood, int fullblood) {
  if (fullblood <= 0) return 0;
  const float bonus = bonusMul * static_cast<float>(rewardFund) * static_cast<float>(blood) / static_cast<float>(fullblood);
  // A float beyond the 64-bit range has no integer to truncate to; no table comes near it.
  if (!std::isfinite(bonus) || std::fabs(bonus) >= 9.2e18f) return 0;
  return static_cast<int64_t>(bonus);
}

int64_t SurvivalReward(int kills) {
  if (kills <= 0) return 0;
  const int64_t steps = static_cast<int64_t>(std::floor(std::pow(static_cast<float>(kills), 1.3f)));
  return std::clamp<int64_t>(400 * steps, 0, kSurvivalRewardCap);
}
