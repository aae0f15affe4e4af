#pragma once
// What a flight pays. Amounts are 64-bit; the formulas run in single precision and truncate,
// as the reward tables were balanced with.
#include <cstdint>

inline constexpr int64_t kSurvivalRewardCap = 128000;

// bonusMul x rewardFund x blood / fullblood, truncated toward zero; 0 for an aircraft without
// hit points (nothing to take a share of).
int64_t MissionBonus(int64_t rewardFund, float bonusMul, int blood, int fullblood);

// 400 x floor(kills ^ 1.3), at most 128000; 0 for no kills.
int64_t SurvivalReward(int kills);
