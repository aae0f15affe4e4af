// Pausing stops the fixed-step clock (time scale 0) and all sound; resuming brings back the
// panel that belongs to the kind of run.
#include "engine/audio/audio_engine.h"
#include "engine/core/scene.h"
#include "game/mission/game_control.h"
#include "game/mission/mission_widgets.h"
#include "game/platform/ad_service.h"

namespace {

void Freeze(eng::Scene& scene, bool frozen) {
  scene.time().time_scale = frozen ? 0.0f : 1.0f;
  eng::audio().set_paused(frozen);
}

}  // namespace

void GameControl::PauseGame() {
  UpdateTime();
  gameState = GameState::Paused;
  widgets::Show(canvasControl.get(), false);
  widgets::Show(canvasReplay.get(), false);
  widgets::Show(canvasPause.get(), true);
  widgets::Show(ui_msgbox.get(), false);
  Freeze(scene(), true);
  Tools::WhiteCustomAd();
}

void GameControl::ResumeGame() {
  Freeze(scene(), false);
  gameState = GameState::Flying;
  widgets::Show(canvasPause.get(), false);
  widgets::Show(canvasControl.get(), !launch.isReplay);
  widgets::Show(canvasReplay.get(), launch.isReplay != 0);
  // Bring back the message the pause interrupted, unless it was about to close anyway.
  if (!launch.isReplay && msgCountdown >= 2) widgets::Show(ui_msgbox.get(), true);
}

void GameControl::PauseTime() {
  if (gameState == GameState::Paused) {
    Freeze(scene(), false);
    gameState = GameState::Flying;
  } else if (gameState == GameState::Flying) {
    gameState = GameState::Paused;
    Freeze(scene(), true);
  }
}
