#pragma once
// The celebration after a mission passed for the first time, as rules without a widget. It runs
// on the mission list: the completion stamp, then the milestone of the campaign's count of
// completed missions (a gold reward, a scene unlocked or the request to rate), then the next
// mission slides in and the list comes back; at the end of a campaign, the campaign list or the
// credits. Gold rewards and unlocks follow the count, not the mission just flown.
//
//   state  waits for rewardCount  then
//     1    46                     the stamp; count the campaign's completed missions; 2
//     2    31                     the milestone: gold (4), a scene (5), the rate request (6), or 3
//     3    46 (sliding from 16)   the end: state 0, "MissionPassed" 0, the campaign-end check
//     4    31 (the dialog closed) a scene of the same count (5), or -1
//   5, 6   31 (the dialog closed) -1
//    -1    31                     the next mission slides in; 3
#include <array>

#include "game/menu/menu_record.h"

struct GAMESAVE;

namespace RewardState {
inline constexpr int None = 0, Stamp = 1, Milestone = 2, Slide = 3, GoldShown = 4, SceneShown = 5, RateShown = 6,
                     NextMission = -1;
}  // namespace RewardState

// What a step of the sequence asks its presenter to show.
enum class RewardEvent { None, Stamp, GoldReward, SceneUnlocked, RateRequest, NextMission, Finished };

// Where the sequence ends (RewardEvent::Finished).
enum class CampaignEnd { None, CampaignList, Credits };

struct RewardStep {
  RewardEvent event = RewardEvent::None;
  int goldRow = -1;  // GameData::goldReward row of a GoldReward
  int scene = -1;    // the scene of a SceneUnlocked
  CampaignEnd campaignEnd = CampaignEnd::None;
  bool save = false;                // the record changed: store it
  bool clearPassedKey = false;      // store "MissionPassed" = 0
};

// The mission list opened with a first-time success waiting: the sequence starts.
void StartRewardSequence(MenuRecord& menu);

// One frame of the sequence (rewardCount counts fixed steps, MenuRecord::FixedStep). Changes the
// record as the step says (gold, unlocked scenes) and tells the presenter what to show.
RewardStep UpdateRewardSequence(MenuRecord& menu, GAMESAVE& save);

// The first gold row and scene row matching a campaign's count of completed missions; -1 none.
int GoldRewardRow(int gameMode, int missionsPassed);
int SceneUnlockRow(int gameMode, int missionsPassed);
int CompletedMissions(const GAMESAVE& save, int gameMode);
