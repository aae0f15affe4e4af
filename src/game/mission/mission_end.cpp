// The two endings of a flight: accomplished (an objective of type 101) and MissionFail. Both
// show their panel, store the statistics, save at once and hand the player's aircraft its
// end-of-flight orbit.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/data/saturating.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission_choice.h"
#include "game/mission/mission_widgets.h"
#include "game/mission/rewards.h"
#include "game/platform/ad_service.h"
#include "game/platform/platform.h"
#include "game/text/text_lines.h"

using widgets::FormatCount;
using widgets::SetText;
using widgets::Show;

namespace {

// The campaign row of the flight, or null outside the tables (a campaign mode without missions).
const MISSIONDATA* MissionRow(int gameMode, const std::array<int, 3>& missionID) {
  if (gameMode < 0 || gameMode >= kCampaignCount) return nullptr;
  const auto& rows = GameData::campaignData[static_cast<size_t>(gameMode)].missionData;
  const int m = missionID[static_cast<size_t>(gameMode)];
  if (m < 0 || m >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(m)];
}

// Mission state slot of the save record, or null when the record has none for it.
int* MissionState(int campaign, int mission) {
  auto& campaigns = GameData::gameSave.campaignSave;
  if (campaign < 0 || campaign >= static_cast<int>(campaigns.size())) return nullptr;
  auto& states = campaigns[static_cast<size_t>(campaign)].missionState;
  if (mission < 0 || mission >= static_cast<int>(states.size())) return nullptr;
  return &states[static_cast<size_t>(mission)];
}

// The ending's own camera view: 1 completion, 2 failure.
void EndCamera(CameraState* cam, int view) {
  if (!cam) return;
  cam->CameraMode = 1;
  cam->CineCamMode = view;
  cam->CamSet = false;
}

}  // namespace

void GameControl::EndOfFlightAnchor() {
  if (objectives.empty()) return;
  eng::Transform* anchor = objectives[0].initTrans.get();
  Airplane* p = player.get();
  if (!anchor || !p) return;
  eng::Vec3 at = p->transform().position();
  at.y = std::max(at.y, 1000.0f);
  anchor->set_position(at);
  // The route-flying pilots read the waypoint's z scale as their target speed.
  eng::Vec3 scale = anchor->local_scale();
  scale.z = 100;
  anchor->set_local_scale(scale);
}

void GameControl::PlayJingle(size_t index) {
  eng::AudioSource* bgm = BGM.get();
  if (!bgm || index >= C.size()) return;
  bgm->set_volume(0.75f);
  bgm->set_loop(false);
  bgm->set_clip(C[index]);
  bgm->play();
}

void GameControl::Accomplished() {
  const float clock = static_cast<float>(scene().time().fixed_time());
  // 1-2. The result labels.
  UpdateTime();
  Show(ui_msgbox.get(), false);
  SetText(textObjective.get(), gameText.Dynamic(MissionLine::ObjAccomplished));
  gameEndTime = clock - gameStartTime;
  SetText(textMissionTime.get(), "00:" + DisplayTime(gameEndTime));
  SetText(textDistance.get(), widgets::FormatTenths(distance / 30000.0) + " km");
  // 3. The result panel.
  Show(canvasControl.get(), false);
  Show(canvasReplay.get(), false);
  Show(canvasResult.get(), true);
  Platform::Ads().ShowBoxOffer();
  Tools::WhiteCustomAd();
  Show(panelTop.get(), true);
  // 4. Reward and bonus.
  int64_t reward = 0;
  int64_t bonus = 0;
  const MISSIONDATA* row = MissionRow(launch.gameMode, launch.missionID);
  if (row) {
    reward = row->rewardFund;
    const Airplane* p = player.get();
    bonus = p ? MissionBonus(row->rewardFund, row->bonusMul, p->blood, p->fullblood) : 0;
  } else {
    eng::log_warn("accomplished outside the campaign tables (game mode {}): nothing is paid", launch.gameMode);
  }
  SetText(textReward.get(), FormatCount(reward));
  SetText(textBonus.get(), FormatCount(bonus));
  // 5. The save record: the first completion unlocks, every completion pays. "MissionPassed" is
  // stored with the record in one transaction: the flag never stands without its completion.
  if (!launch.isReplay) {
    GAMESAVE& save = GameData::gameSave;
    std::vector<eng::KeyValueStore::Entry> passed;
    if (row) {
      const int campaign = launch.gameMode;
      const int m = launch.missionID[static_cast<size_t>(campaign)];
      int* state = MissionState(campaign, m);
      if (state && *state != 1) {
        *state = 1;
        passed.push_back({LaunchKeyName::MissionPassed, 1});
        const int count = static_cast<int>(GameData::campaignData[static_cast<size_t>(campaign)].missionData.size());
        if (m + 1 < count)
          if (int* next = MissionState(campaign, m + 1); next && *next == -1) *next = 0;
        for (size_t k = 0; k < GameData::sceneUnlock.size(); ++k) {
          const SCENEUNLOCK& u = GameData::sceneUnlock[k];
          if (u.gameMode != campaign || u.missionID != m) continue;
          if (k < save.sceneUnlock.size()) save.sceneUnlock[k] = 1;
          break;
        }
      }
    }
    // Sums stop at the 64-bit limits rather than wrap round into debt.
    const int64_t paid = SaturatingAdd(reward, bonus);
    save.funds = SaturatingAdd(save.funds, paid);
    save.totalFundsEarned = SaturatingAdd(save.totalFundsEarned, paid);
    save.missionCompletes = SaturatingAdd(save.missionCompletes, 1);
    save.totalPlayTime += gameEndTime;
    rewardPaid = paid;
    SaveRecord(passed);
  }
  // 6-9. The completion view, the end state, the orbit, the jingle, the result box's delay.
  EndCamera(GameCam.get(), 1);
  gameState = GameState::Accomplished;
  EndOfFlightAnchor();
  PlayJingle(0);
  resultCount = 90;
}

void GameControl::MissionFailOut() { MissionFail(gameText.Dynamic(MissionLine::FailLeftArea)); }

void GameControl::MissionFail(const std::string& msg) {
  // A flight ends once: a second failure in the same step (a protect test after a critical
  // target, the area left while shot down) or after the result must not pay or count again.
  if (gameState == GameState::Accomplished || gameState == GameState::Over) return;
  failedThisStep = true;
  lastFailReason = msg;
  const float clock = static_cast<float>(scene().time().fixed_time());
  // 1-2.
  EndOfFlightAnchor();
  UpdateTime();
  gameState = GameState::Over;
  gameEndTime = clock - gameStartTime;
  SetText(ui_reason.get(), msg);
  Show(canvasControl.get(), false);
  Show(canvasReplay.get(), false);
  // 3. The survival result or the failure panel.
  const bool survival = launch.gameMode == kSurvivalMode;
  const int64_t reward = survival ? SurvivalReward(planeKills) : 0;
  if (survival) {
    Show(canvasSurvival.get(), true);
    Platform::Ads().ShowBoxOffer();
    Tools::WhiteCustomAd();
    SetText(textSuvivalTime.get(), "00:" + DisplayTime(gameEndTime));
    SetText(textSuvivalWaves.get(), FormatCount(wave));
    SetText(textSuvivalKills.get(), FormatCount(planeKills));
    SetText(textSuvivalReward.get(), FormatCount(reward));
  } else {
    Show(canvasDead.get(), true);
    Platform::Ads().ShowBoxOffer();
    Tools::WhiteCustomAd();
    Show(textFail.get(), launch.gameMode != kFreeFlightMode);
  }
  // 4.
  Show(panelTop.get(), true);
  Show(ui_msgbox.get(), false);
  EndCamera(GameCam.get(), 2);
  PlayJingle(1);
  // 5. The statistics.
  if (launch.isReplay) return;
  GAMESAVE& save = GameData::gameSave;
  save.totalPlayTime += gameEndTime;
  if (launch.gameMode < kSurvivalMode) save.missionFails = SaturatingAdd(save.missionFails, 1);
  if (survival) {
    save.funds = SaturatingAdd(save.funds, reward);
    save.totalFundsEarned = SaturatingAdd(save.totalFundsEarned, reward);
    save.maxSurvivalWaves = std::max<int64_t>(save.maxSurvivalWaves, wave);
    save.maxSurvivalKills = std::max<int64_t>(save.maxSurvivalKills, planeKills);
    save.totalSurvivalWaves = SaturatingAdd(save.totalSurvivalWaves, wave);
    save.totalSurvivalKills = SaturatingAdd(save.totalSurvivalKills, planeKills);
    rewardPaid = reward;
  }
  if (const Airplane* p = player.get(); p && p->isDead) save.totalDeath = SaturatingAdd(save.totalDeath, 1);
  SaveRecord();
}
