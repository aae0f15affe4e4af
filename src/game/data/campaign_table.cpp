// The mission rows of the three campaigns.
#include <initializer_list>

#include "game/data/game_data.h"

namespace {

struct MissionRow {
  std::initializer_list<int> hangerPlanes;
  int64_t rewardFund;
  float bonusMul;
  int fuel;
  float PV;
};

// Training campaign: every mission is flown in plane 4 and PV is not checked.
const MissionRow kCampaign0[] = {
    {{4}, 1000, 0.0f, 2, 32},    {{4}, 1500, 0.0f, 2, 32},    {{4}, 1500, 0.0f, 3, 32},
    {{4}, 2000, 0.25f, 3, 32},   {{4}, 2000, 0.25f, 3, 32},   {{4}, 2000, 0.25f, 3, 32},
    {{4}, 2000, 0.0f, 4, 32},    {{4}, 2500, 0.0f, 4, 32},    {{4}, 2500, 0.25f, 4, 32},
    {{4}, 3000, 0.5f, 4, 32},
};

// Missions 11 and 13 are flown in one special plane each, so their PV is that plane's own
// stage-0 value (20 for plane 12, 45 for plane 10) rather than the 16 + 2k of the others.
const MissionRow kCampaign1[] = {
    {{0, 2}, 10000, 0.25f, 3, 16},          {{0, 2}, 10000, 0.25f, 3, 18},
    {{0, 2}, 20000, 0.25f, 3, 20},          {{0, 2}, 20000, 0.25f, 3, 22},
    {{2, 4, 13}, 30000, 0.0f, 3, 24},       {{2, 4, 13}, 30000, 0.25f, 4, 26},
    {{2, 4, 13}, 40000, 0.25f, 4, 28},      {{2, 4, 13}, 40000, 0.25f, 4, 30},
    {{4, 13, 6}, 50000, 0.5f, 4, 32},       {{4, 13, 6}, 50000, 0.25f, 4, 34},
    {{4, 13, 6}, 60000, 0.25f, 5, 36},      {{12}, 60000, 0.0f, 5, 20},
    {{4, 13, 6}, 70000, 0.5f, 5, 40},       {{10}, 70000, 0.5f, 5, 45},
    {{4, 13, 6}, 80000, 0.2f, 5, 44},       {{4, 13, 6, 8}, 80000, 0.5f, 6, 46},
    {{4, 13, 6, 8}, 90000, 0.5f, 6, 48},    {{13, 6, 8}, 90000, 0.5f, 6, 50},
    {{13, 6, 8}, 100000, 0.5f, 6, 52},      {{13, 6, 8}, 100000, 0.5f, 6, 54},
};

// Missions 5 and 10 are flown in plane 11 only (PV 45, its stage-0 value).
const MissionRow kCampaign2[] = {
    {{1, 3}, 10000, 0.25f, 3, 16},          {{1, 3}, 10000, 0.25f, 3, 18},
    {{1, 3}, 20000, 0.25f, 3, 20},          {{1, 3}, 20000, 0.25f, 3, 22},
    {{1, 3, 5}, 30000, 0.0f, 3, 24},        {{11}, 30000, 0.5f, 4, 45},
    {{3, 5}, 40000, 0.25f, 4, 28},          {{3, 5}, 40000, 0.5f, 4, 30},
    {{3, 5}, 50000, 0.25f, 4, 32},          {{3, 5, 7}, 50000, 0.25f, 4, 34},
    {{11}, 60000, 0.0f, 5, 45},             {{3, 5, 7}, 60000, 0.25f, 5, 38},
    {{3, 5, 7}, 70000, 0.5f, 5, 40},        {{3, 5, 7}, 70000, 0.5f, 5, 42},
    {{3, 5, 7}, 80000, 0.25f, 5, 44},       {{5, 7, 9}, 80000, 0.5f, 6, 46},
    {{5, 7, 9}, 90000, 0.5f, 6, 48},        {{7, 9}, 90000, 0.5f, 6, 50},
    {{7, 9}, 100000, 0.5f, 6, 52},          {{7, 9}, 100000, 0.5f, 6, 54},
};

template <size_t N>
void Fill(CAMPAIGNDATA& campaign, const MissionRow (&rows)[N]) {
  campaign.missionData.resize(N);
  for (size_t k = 0; k < N; ++k) {
    MISSIONDATA& m = campaign.missionData[k];
    m.hangerPlanes.assign(rows[k].hangerPlanes.begin(), rows[k].hangerPlanes.end());
    m.rewardFund = rows[k].rewardFund;
    m.fuel = rows[k].fuel;
    m.PV = rows[k].PV;
    m.bonusMul = rows[k].bonusMul;
  }
}

}  // namespace

void GameData::CampaignData() {
  Fill(campaignData[0], kCampaign0);
  Fill(campaignData[1], kCampaign1);
  Fill(campaignData[2], kCampaign2);
  for (CAMPAIGNDATA& campaign : campaignData)
    for (MISSIONDATA& m : campaign.missionData) m.unlockGold = m.fuel * 5;
}
