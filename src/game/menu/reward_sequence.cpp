/*
 * Moves the menu record through the reward states, one call per frame. A state acts once
 * rewardCount has reached its wait, and the returned step tells the caller what to show and store.
 * Gold and unlocked scenes go straight into the save passed in, while missionsPassed, counted at
 * the stamp, decides each later milestone.
 */
#include "game/menu/reward_sequence.h"

#include <algorithm>

#include "game/data/game_data.h"

namespace {

constexpr int kStampWait = 46;
constexpr int kStepWait = 31;
constexpr int kSlideEnd = 46;
constexpr int kRateAfter = 5;  // missions completed when the game asks to be rated
constexpr int kCampaignCount = 3;
constexpr int kTrainingMissions = 10;
constexpr int kCampaignMissions = 20;

// The count restarts with the state: the 46 left over from the stamp would otherwise pass the
// milestone's wait of 31 at once.
void Enter(MenuRecord& m, int state) {
  m.rewardState = state;
  m.rewardCount = 0;
}

}  // namespace

// Counts the states equal to 1; a mode without a saved campaign gives 0.
int CompletedMissions(const GAMESAVE& save, int gameMode) {
  if (gameMode < 0 || gameMode >= static_cast<int>(save.campaignSave.size())) return 0;
  const std::vector<int>& states = save.campaignSave[static_cast<size_t>(gameMode)].missionState;
  return static_cast<int>(std::count(states.begin(), states.end(), 1));
}

// A row's missionID starts at 0, so missionID 4 matches a count of 5. Among equal rows the first
// wins.
int GoldRewardRow(int gameMode, int missionsPassed) {
  for (size_t i = 0; i < GameData::goldReward.size(); ++i) {
    const GOLDREWARD& row = GameData::goldReward[i];
    if (row.gameMode == gameMode && row.missionID + 1 == missionsPassed) return static_cast<int>(i);
  }
  return -1;
}

int SceneUnlockRow(int gameMode, int missionsPassed) {
  for (size_t i = 0; i < GameData::sceneUnlock.size(); ++i) {
    const SCENEUNLOCK& row = GameData::sceneUnlock[i];
    if (row.gameMode == gameMode && row.missionID + 1 == missionsPassed) return static_cast<int>(i);
  }
  return -1;
}

void StartRewardSequence(MenuRecord& menu) { Enter(menu, RewardState::Stamp); }

RewardStep UpdateRewardSequence(MenuRecord& m, GAMESAVE& save) {
  RewardStep step;
  // The matching row's index serves as the scene number too, in the save and in the step.
  auto unlock = [&](int k) {
    if (k >= 0 && k < static_cast<int>(save.sceneUnlock.size())) save.sceneUnlock[static_cast<size_t>(k)] = 1;
    step.event = RewardEvent::SceneUnlocked;
    step.scene = k;
    step.save = true;  // an unlocked scene is kept at once, like the gold
    Enter(m, RewardState::SceneShown);
  };
  switch (m.rewardState) {
    case RewardState::Stamp:
      if (m.rewardCount < kStampWait) break;
      m.missionsPassed = CompletedMissions(save, m.gameMode);
      step.event = RewardEvent::Stamp;
      Enter(m, RewardState::Milestone);
      break;
    case RewardState::Milestone: {
      if (m.rewardCount < kStepWait) break;
      // The order is a priority. If one count has both gold and a scene, gold comes first and
      // GoldShown picks up the scene afterwards; the rate request appears when neither matches.
      if (const int row = GoldRewardRow(m.gameMode, m.missionsPassed); row >= 0) {
        const int64_t gold = GameData::goldReward[static_cast<size_t>(row)].gold;
        save.diamonds += gold;
        save.totalGoldEarned += gold;
        // Cleared together with the payment, so the success no longer waits if the menu closes
        // before the slide ends.
        m.missionPassed = 0;
        step = {RewardEvent::GoldReward, row, -1, CampaignEnd::None, true, true};
        Enter(m, RewardState::GoldShown);
      } else if (const int k = SceneUnlockRow(m.gameMode, m.missionsPassed); k >= 0) {
        unlock(k);
      } else if (m.gameMode >= 0 && m.gameMode < kCampaignCount && m.missionsPassed == kRateAfter) {
        step.event = RewardEvent::RateRequest;
        Enter(m, RewardState::RateShown);
      } else {
        step.event = RewardEvent::NextMission;
        Enter(m, RewardState::Slide);
      }
      break;
    }
    case RewardState::Slide:
      if (m.rewardCount < kSlideEnd) break;
      Enter(m, RewardState::None);
      m.missionPassed = 0;
      step.event = RewardEvent::Finished;
      step.clearPassedKey = true;
      // The count must match exactly: 19 completed missions in campaign 1 leave campaignEnd at
      // None, 20 bring the credits.
      if (m.gameMode == 0 && m.missionsPassed == kTrainingMissions) step.campaignEnd = CampaignEnd::CampaignList;
      else if ((m.gameMode == 1 || m.gameMode == 2) && m.missionsPassed == kCampaignMissions)
        step.campaignEnd = CampaignEnd::Credits;
      break;
    case RewardState::GoldShown:
      if (m.rewardCount < kStepWait) break;
      if (const int k = SceneUnlockRow(m.gameMode, m.missionsPassed); k >= 0) unlock(k);
      else Enter(m, RewardState::NextMission);
      break;
    case RewardState::SceneShown:
    case RewardState::RateShown:
      if (m.rewardCount >= kStepWait) Enter(m, RewardState::NextMission);
      break;
    case RewardState::NextMission:
      if (m.rewardCount < kStepWait) break;
      step.event = RewardEvent::NextMission;
      Enter(m, RewardState::Slide);
      break;
    default: break;
  }
  return step;
}
