// The reward sequence on the mission list: the rules step (reward_sequence.h) and this shows
// what each step asks for: the stamp, the gold and unlock dialogs, the rate request, the slide
// of the list's panels, the end of a campaign.
#include <algorithm>
#include <span>

#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/menu/reward_sequence.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission_widgets.h"
#include "game/startup/picture.h"
#include "game/text/text_lines.h"

using widgets::SetText;
using widgets::Show;

namespace {

constexpr float kHiddenHeight = 60;  // how far panels 0 and 1 are slid out of their places during the sequence
constexpr int kSlideFrom = 16;       // state 3: the slide back starts after this many steps
constexpr float kSlideRate = 5;      // per second, of the distance left

// Only the vertical anchor changes, so a panel keeps its sideways place. A null rect is skipped,
// which lets a scene leave panels out.
void SetHeight(eng::RectTransform* rect, float y) {
  if (!rect) return;
  eng::Vec2 p = rect->anchored_position();
  p.y = y;
  rect->set_anchored_position(p);
}

// An index outside the list changes nothing, so the image keeps the sprite it had.
void SetPicture(eng::Image* image, std::span<const Picture> pictures, int i) {
  if (!image || i < 0 || i >= static_cast<int>(pictures.size())) return;
  image->sprite = LoadPicture(pictures[static_cast<size_t>(i)]);
}

}  // namespace

// Panels 0 and 1 must stand in their places when this is called, because their present heights
// become the rest heights that the slide aims at and the end restores. With no passed mission
// nothing is touched.
void MenuControl::StartReward() {
  if (missionPassed == 0) return;
  StartRewardSequence(*this);
  for (int i : {0, 1})
    if (eng::RectTransform* rect = rewardHide[static_cast<size_t>(i)].get()) rewardRestY[static_cast<size_t>(i)] = rect->anchored_position().y;
  // The two panels leave in opposite directions: from rest heights 100 and -100 they go to 160 and
  // -160.
  SetHeight(rewardHide[0].get(), rewardRestY[0] + kHiddenHeight);
  SetHeight(rewardHide[1].get(), rewardRestY[1] - kHiddenHeight);
  if (rewardHide[2]) Show(&rewardHide[2]->game_object(), false);
  if (rewardHide[3]) Show(&rewardHide[3]->game_object(), false);
  Show(imageCompleted.get(), false);
}

// Advances the sequence by one step and shows the event it returns. The slide comes first, so it
// works with the state and count left by the previous step.
void MenuControl::UpdateReward() {
  if (rewardState == RewardState::None) return;
  if (rewardState == RewardState::Slide && rewardCount >= kSlideFrom) {
    for (int i : {0, 1})
      if (eng::RectTransform* rect = rewardHide[static_cast<size_t>(i)].get()) {
        const float y = rect->anchored_position().y;
        // Each step covers a share of the distance left, so the panel slows as it nears its place:
        // with a frame of 0.02 s the share is 0.1, and 60 units become 54, then 48.6.
        SetHeight(rect, y + scene().time().frame_delta * kSlideRate * (rewardRestY[static_cast<size_t>(i)] - y));
      }
  }
  const RewardStep step = UpdateRewardSequence(*this, GameData::gameSave);
  if (step.clearPassedKey) eng::key_value_store().set_int(LaunchKeyName::MissionPassed, 0);
  if (step.save) GameData::SaveGame();
  switch (step.event) {
    case RewardEvent::None: break;
    case RewardEvent::Stamp:
      Show(imageCompleted.get(), true);
      PlaySound(MenuSound::Stamp);
      break;
    case RewardEvent::GoldReward: {
      // The row is used without a bounds check, so a GoldReward event must carry a valid goldRow.
      const GOLDREWARD& row = GameData::goldReward[static_cast<size_t>(step.goldRow)];
      SetPicture(imageRewardCampaign.get(), picsCampaign, gameMode);
      SetText(dialogTitle.get(), Line(MenuLine::RewardTitle));
      SetText(textRewardPercent.get(), std::to_string(row.percent) + Line(MenuLine::RewardPercentAfter));
      SetText(textRewardGold.get(), std::to_string(row.gold));
      // The dialog's labels are shared by several events, so an event without a description has to
      // blank the text an earlier one may have left.
      SetText(dialogDesc.get(), "");
      Show(dialog.get(), true);
      PlaySound(MenuSound::Gain);
      DialogButton(DialogSet::Reward);
      // The counters are read again from the save record after the rules step has worked on it.
      ShowBalances();
      break;
    }
    case RewardEvent::SceneUnlocked:
      SetText(dialogTitle.get(), Line(MenuLine::SceneUnlockedTitle));
      SetPicture(imageSceneUnlocked.get(), picsScene, step.scene);
      SetText(dialogDesc.get(), "");
      Show(dialog.get(), true);
      PlaySound(MenuSound::Gain);
      DialogButton(DialogSet::Unlock);
      break;
    case RewardEvent::RateRequest:
      SetText(dialogTitle.get(), Line(MenuLine::RateTitle));
      SetText(dialogDesc.get(), Line(MenuLine::RateText));
      Show(dialog.get(), true);
      PlaySound(MenuSound::Click);
      DialogButton(DialogSet::Rate);
      break;
    case RewardEvent::NextMission: ShowNextMission(); break;
    case RewardEvent::Finished:
      // The easing only approaches the rest heights, so they are set exactly here. This also puts
      // the panels back if the slide had little or no time to run.
      SetHeight(rewardHide[0].get(), rewardRestY[0]);
      SetHeight(rewardHide[1].get(), rewardRestY[1]);
      if (rewardHide[2]) Show(&rewardHide[2]->game_object(), true);
      if (rewardHide[3]) Show(&rewardHide[3]->game_object(), true);
      // Any other campaignEnd leaves the mission list on show.
      if (step.campaignEnd == CampaignEnd::CampaignList) {
        HideAllMenu();
        ButtonCampaigns();
      } else if (step.campaignEnd == CampaignEnd::Credits) {
        HideAllMenu();
        ButtonCredit();
        isEndCredit = true;
      }
      break;
  }
}

// Shares the path of ButtonMissionR, so the sequence and that action move through the list alike.
void MenuControl::ShowNextMission() { ButtonMissionR(); }
