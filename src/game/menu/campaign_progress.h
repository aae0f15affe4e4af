#pragma once
// How far the player has come: each campaign's completion percentage, as the campaign list
// shows it, and the overall figure the save record keeps (`totalPercent`).
#include <array>

struct CAMPAIGNDATA;
struct CAMPAIGNSAVE;
struct GAMESAVE;

// (100 divided by the campaign's missions, as integers) times its completed missions: a
// campaign of 10 counts 10 per mission, one of 20 counts 5. Missions the record lacks count as
// not completed; a campaign without missions is 0.
int CampaignPercent(const CAMPAIGNDATA& campaign, const CAMPAIGNSAVE& progress);

// 0.2 of the training campaign and 0.4 of each of the two others.
float TotalPercent(const std::array<int, 3>& campaignPercent);

// Every campaign's percentage of the tables and the record; sets the record's totalPercent.
std::array<int, 3> ComputePercentages(const std::array<CAMPAIGNDATA, 3>& campaigns, GAMESAVE& save);
