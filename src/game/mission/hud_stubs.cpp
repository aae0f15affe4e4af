// Temporary definitions of the head-up display and flight-panel operations, so the controller
// links and the aircraft's calls work while the display is being built in mission/hud/.
// This file goes when those land.
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "engine/core/scene.h"
#include "fmt/format.h"
#include "game/camera/camera_control.h"
#include "game/mission/game_control.h"

void GameControl::TouchInit() {}
void GameControl::UpdateLock() {}

// Steps to the next camera mode: 0, 1, 0 in flight and 0, 1, 2, 3, 0 in a replay. The gun cross
// shows in mode 1 in both, but in mode 0 only in flight.
void GameControl::UICamera() {
  CameraControl* cam = GameCam.get();
  if (!cam) return;
  cam->CamSet = false;
  cam->UICamMode += 1;
  if (cam->UICamMode >= (isReplay ? 4 : 2)) cam->UICamMode = 0;
  if (eng::Image* cross = GUI_cross.get())
    cross->set_enabled(cam->UICamMode == 1 || (cam->UICamMode == 0 && !isReplay));
}

void GameControl::UIThrottle(float) {}
void GameControl::UISwitch() {}
void GameControl::UIGunDown() {}
void GameControl::UIGunUp() {}
void GameControl::UIBomb() {}
void GameControl::UIGear() {}
void GameControl::UICalibrate() {}
void GameControl::InitHUD() {}
void GameControl::UpdateRadar(eng::GameObject*, eng::GameObject*) {}
void GameControl::UpdateHUD(eng::GameObject*, eng::GameObject*) {}

// Brings one hole image back to full opacity and shows it; an index outside the list or an empty
// slot is ignored.
void GameControl::InitBH(int index) {
  if (index < 0 || static_cast<size_t>(index) >= ui_BH.size()) return;
  eng::Image* hole = ui_BH[static_cast<size_t>(index)].get();
  if (!hole) return;
  hole->color.a = 1;
  hole->game_object().set_active(true);
}

void GameControl::UpdateBH() {}

// Sets state 10, which PauseTime recognises as paused. UpdateTime is called while the old state
// and time scale still hold.
void GameControl::PauseGame() {
  UpdateTime();
  gameState = 10;
  scene().time().time_scale = 0;
  eng::audio().set_paused(true);
}

void GameControl::ResumeGame() {
  scene().time().time_scale = 1;
  eng::audio().set_paused(false);
  gameState = 2;
}

// Toggles between states 2 and 10 and leaves other states alone, whereas PauseGame and ResumeGame
// set theirs unconditionally.
void GameControl::PauseTime() {
  if (gameState == 10) {
    scene().time().time_scale = 1;
    eng::audio().set_paused(false);
    gameState = 2;
  } else if (gameState == 2) {
    gameState = 10;
    scene().time().time_scale = 0;
    eng::audio().set_paused(true);
  }
}

// Seconds are cut, not rounded: 125.7 gives 2 minutes and 5.7 seconds, shown as "02:05". 3600
// still shows "60:00"; from 3660 on the dashes appear.
std::string GameControl::DisplayTime(float s) {
  const int m = static_cast<int>(s / 60);
  if (m > 60) return "--:--";
  return fmt::format("{:02}:{:02}", m, static_cast<int>(s - 60.0f * static_cast<float>(m)));
}

void GameControl::UpdateMarkers() {}
void GameControl::UpdateGunCross() {}
void GameControl::on_gui() {}
