/*
 * Works out how far the player has come: completed missions give a percentage for each campaign,
 * and a weighted sum of these gives the total. ComputePercentages runs both steps, returns the
 * campaign figures and stores only the total in the save.
 */
#include "game/menu/campaign_progress.h"

#include "game/data/game_save.h"
#include "game/data/game_tables.h"

namespace {
constexpr int kMissionCompleted = 1;  // mission state: -1 locked, 0 open, 1 completed
// The weights add up to 1, so 50, 25 and 0 percent make 10 + 10 + 0 = 20.
constexpr std::array<float, 3> kCampaignWeights{0.2f, 0.4f, 0.4f};
}  // namespace

int CampaignPercent(const CAMPAIGNDATA& campaign, const CAMPAIGNSAVE& progress) {
  const size_t missions = campaign.missionData.size();
  if (missions == 0) return 0;
  int completed = 0;
  // Missions the save has no entry for count as not completed.
  for (size_t m = 0; m < missions && m < progress.missionState.size(); ++m)
    if (progress.missionState[m] == kMissionCompleted) completed += 1;
  return (100 / static_cast<int>(missions)) * completed;
}

float TotalPercent(const std::array<int, 3>& campaignPercent) {
  float total = 0;
  for (size_t c = 0; c < campaignPercent.size(); ++c) total += kCampaignWeights[c] * static_cast<float>(campaignPercent[c]);
  return total;
}

std::array<int, 3> ComputePercentages(const std::array<CAMPAIGNDATA, 3>& campaigns, GAMESAVE& save) {
  std::array<int, 3> percent{};
  for (size_t c = 0; c < campaigns.size(); ++c)
    percent[c] = c < save.campaignSave.size() ? CampaignPercent(campaigns[c], save.campaignSave[c]) : 0;
  save.totalPercent = TotalPercent(percent);
  return percent;
}
