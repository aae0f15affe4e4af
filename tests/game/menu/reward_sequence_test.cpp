// The reward sequence after a first-time success: which dialogs come for a campaign's count of
// completed missions, the gold of the milestones, the scenes it unlocks and where it ends.
#include <gtest/gtest.h>

#include <string>

#include "game/data/game_data.h"
#include "game/menu/menu_screens.h"
#include "game/menu/reward_sequence.h"

namespace {

struct Played {
  std::string events;  // in order, one letter each: S stamp, G gold, U unlock, R rate, N next, F finished
  RewardStep last;
  int64_t gold = 0;
  int saves = 0;
  bool clearedKey = false;
};

// The mission list with `completed` missions of `campaign` done, one fixed step and one frame at
// a time; each dialog is closed as the player would close it (ButtonCancel).
Played Play(int campaign, int completed) {
  GameData::Init();
  GAMESAVE& save = GameData::gameSave;
  std::vector<int>& states = save.campaignSave[static_cast<size_t>(campaign)].missionState;
  for (int i = 0; i < completed; ++i) states[static_cast<size_t>(i)] = 1;
  MenuRecord menu;
  menu.menuID = MenuScreen::Missions;
  menu.gameMode = campaign;
  menu.missionPassed = 1;
  StartRewardSequence(menu);
  const int64_t goldBefore = save.diamonds;
  Played run;
  for (int frame = 0; frame < 2000 && run.events.find('F') == std::string::npos; ++frame) {
    menu.FixedStep();
    const RewardStep step = UpdateRewardSequence(menu, save);
    const char* letters = " SGURNF";
    if (step.event != RewardEvent::None) run.events += letters[static_cast<int>(step.event)];
    if (step.save) run.saves += 1;
    run.clearedKey |= step.clearPassedKey;
    if (step.event == RewardEvent::GoldReward || step.event == RewardEvent::SceneUnlocked ||
        step.event == RewardEvent::RateRequest)
      menu.rewardCount = 31;  // the dialog closed
    if (step.event != RewardEvent::None) run.last = step;
  }
  EXPECT_EQ(menu.rewardState, RewardState::None);
  EXPECT_EQ(menu.missionPassed, 0);
  run.gold = save.diamonds - goldBefore;
  EXPECT_EQ(save.totalGoldEarned, run.gold);
  return run;
}

TEST(RewardSequence, TheMilestonesOfEachCount) {
  const struct {
    int campaign, completed;
    const char* events;
    int64_t gold;
    int scene;  // unlocked, -1 none
    CampaignEnd end;
  } cases[] = {
      {0, 1, "SNF", 0, -1, CampaignEnd::None},
      {0, 2, "SGNF", 5, -1, CampaignEnd::None},
      {0, 4, "SGNF", 5, -1, CampaignEnd::None},
      {0, 5, "SRNF", 0, -1, CampaignEnd::None},  // the rate request
      {0, 6, "SGNF", 5, -1, CampaignEnd::None},
      {0, 8, "SGNF", 5, -1, CampaignEnd::None},
      {0, 10, "SGNF", 10, -1, CampaignEnd::CampaignList},
      {1, 4, "SGNF", 10, -1, CampaignEnd::None},
      {1, 5, "SRNF", 0, -1, CampaignEnd::None},
      {1, 6, "SUNF", 0, 1, CampaignEnd::None},
      {2, 14, "SUNF", 0, 4, CampaignEnd::None},
      {1, 20, "SGNF", 50, -1, CampaignEnd::Credits},
      {2, 20, "SGNF", 50, -1, CampaignEnd::Credits},
      {2, 19, "SNF", 0, -1, CampaignEnd::None},
  };
  for (const auto& c : cases) {
    const Played run = Play(c.campaign, c.completed);
    const std::string what = "campaign " + std::to_string(c.campaign) + ", " + std::to_string(c.completed) + " done";
    EXPECT_EQ(run.events, c.events) << what;
    EXPECT_EQ(run.gold, c.gold) << what;
    for (int k = 1; k < 5; ++k)
      EXPECT_EQ(GameData::gameSave.sceneUnlock[static_cast<size_t>(k)], k == c.scene ? 1 : 0) << what << ", scene " << k;
    EXPECT_EQ(run.last.campaignEnd, c.end) << what;
    EXPECT_TRUE(run.clearedKey) << what;
    EXPECT_EQ(run.saves, c.gold > 0 || c.scene >= 0 ? 1 : 0) << what;
  }
}

TEST(RewardSequence, StepsWaitTheirFramesAndADialogHoldsTheSequence) {
  GameData::Init();
  GAMESAVE& save = GameData::gameSave;
  save.campaignSave[0].missionState[0] = save.campaignSave[0].missionState[1] = 1;
  MenuRecord menu;
  menu.menuID = MenuScreen::Missions;
  menu.missionPassed = 1;
  StartRewardSequence(menu);
  int frame = 0;
  auto until = [&](RewardEvent wanted) {
    for (; frame < 1000; ++frame) {
      menu.FixedStep();
      if (UpdateRewardSequence(menu, save).event == wanted) return frame++;
    }
    return -1;
  };
  EXPECT_EQ(until(RewardEvent::Stamp), 45) << "46 steps after the list opened";
  EXPECT_EQ(until(RewardEvent::GoldReward), 45 + 31);
  EXPECT_EQ(menu.missionPassed, 0) << "cleared with the gold, so a restart does not pay twice";
  // The gold dialog stays up: nothing moves until it is closed.
  for (int i = 0; i < 500; ++i) {
    menu.FixedStep();
    EXPECT_EQ(UpdateRewardSequence(menu, save).event, RewardEvent::None);
  }
  EXPECT_EQ(menu.rewardState, RewardState::GoldShown);
}

}  // namespace
