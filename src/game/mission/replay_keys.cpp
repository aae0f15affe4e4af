// The desktop's two shortcuts while a replay plays: "Jump" cycles the replay's camera views and
// "Switch" freezes or releases time without the pause panel. The player's own control reads
// neither during a replay (the recorded frames fly the aircraft), so they are read here, each
// frame, through the aircraft's press latches.
#include "engine/input/input.h"
#include "game/flight/airplane.h"
#include "game/flight/player_control.h"
#include "game/mission/game_control.h"

void GameControl::ReplayKeys() {
  if (!launch.isReplay || !ControlPlatform::isDesktop) return;
  if (gameState != GameState::Flying && gameState != GameState::Paused) return;
  Airplane* p = player.get();
  if (!p) return;
  const eng::Input& in = eng::input();
  const CameraState* cam = GameCam.get();
  if (!in.button("Jump") || !cam || cam->CameraMode != 0) {
    p->CamKey = false;
  } else if (!p->CamKey) {
    p->CamKey = true;
    UICamera();
  }
  if (!in.button("Switch")) {
    p->switchKey = false;
  } else if (!p->switchKey) {
    p->switchKey = true;
    PauseTime();
  }
}
