// Definitions being written.
#include "game/mission/game_control.h"

void GameControl::UpdateFade() {}
void GameControl::MissionFailOut() { MissionFail(gameText.Dynamic(35)); }
// Records the failure only: the state becomes 4 and the reason is kept in lastFailReason,
// replacing an earlier one. No panel is opened and no clock is stopped here.
void GameControl::MissionFail(const std::string& msg) {
  gameState = 4;
  lastFailReason = msg;
}
void GameControl::UIFinish() {}
void GameControl::UIReplay() {}
void GameControl::UIRetry() {}
void GameControl::DialogButton(int) {}
void GameControl::ObjInit(int) {}
void GameControl::AbortGame() {}
void GameControl::ButtonCancel() {}
void GameControl::ButtonRefill() {}
void GameControl::ShowRewardedAd() {}
void GameControl::HandleReward() {}
void GameControl::DialogNoFill() {}
void GameControl::DialogFill() {}
void GameControl::UpdateFuel() {}
void GameControl::UpdateTime() {}
void GameControl::AchievementLeaderboard() {}
void GameControl::awake() {}
void GameControl::start() {}
// Counts each fixed step by one, whatever state the game is in.
void GameControl::fixed_update() { frame_i += 1; }
void GameControl::update() {}
