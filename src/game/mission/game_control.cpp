/*
 * Holds the flight state that aircraft and targets share, with small operations that change it.
 * gameState decides what pausing does, and frame_i counts the steps that the player's hands-off
 * period is measured by. Lookups by index or reference do nothing, or return null, when there is
 * no target.
 */
#include "game/mission/game_control.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/camera/camera_control.h"
#include "game/flight/touch_stick.h"

Objective* GameControl::CurrentObjective() {
  // The negative test comes first because the cast would turn -1 into a huge number.
  if (obj_index < 0 || static_cast<size_t>(obj_index) >= objectives.size()) return nullptr;
  return &objectives[static_cast<size_t>(obj_index)];
}

void GameControl::MissionFailOut() { MissionFail(gameText.Dynamic(35)); }

void GameControl::MissionFail(const std::string& msg) {
  // Set whatever the state was before. From then on PauseTime does nothing, since it reacts only
  // to 2 and 10.
  gameState = 4;
  lastFailReason = msg;
}

void GameControl::UICamera() {
  CameraControl* cam = GameCam.get();
  if (!cam) return;
  cam->CamSet = false;
  cam->UICamMode += 1;
  // A live flight cycles through views 0 and 1, a replay through 0 to 3.
  if (cam->UICamMode >= (isReplay ? 4 : 2)) cam->UICamMode = 0;
  if (eng::Image* cross = GUI_cross.get())
    cross->set_enabled(cam->UICamMode == 1 || (cam->UICamMode == 0 && !isReplay));
}

void GameControl::PauseTime() {
  // Time scale, sound and state change together, so a second call restores all three.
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

void GameControl::InitBH(int index) {
  if (index < 0 || static_cast<size_t>(index) >= ui_BH.size()) return;
  eng::Image* hole = ui_BH[static_cast<size_t>(index)].get();
  if (!hole) return;
  // Opacity is reset before showing, so an overlay that has faded appears in full again.
  hole->color.a = 1;
  hole->game_object().set_active(true);
}

void GameControl::fixed_update() { frame_i += 1; }

void GameControl::declare_fields(eng::Fields<GameControl>& f) {
  f.add("isArcade", &GameControl::isArcade).doc("assisted flight model for the aircraft it creates");
  f.add("controlMode", &GameControl::controlMode).range(0, 1);
  f.add("invertY", &GameControl::invertY).range(0, 1);
  f.add("calibrate", &GameControl::calibrate);
  f.add("gameState", &GameControl::gameState);
  f.add("objectives", &GameControl::objectives);
  f.add("GameCam", &GameControl::GameCam);
  f.add("GUI_cross", &GameControl::GUI_cross);
  f.add("mark", &GameControl::mark);
  f.add("ui_touchStick", &GameControl::ui_touchStick);
  f.add("ui_throttle", &GameControl::ui_throttle);
  f.add("ui_bomb", &GameControl::ui_bomb);
  f.add("ui_circle", &GameControl::ui_circle);
  f.add("ui_weapon", &GameControl::ui_weapon);
  f.add("ui_gear", &GameControl::ui_gear);
  f.add("ui_gearIcon", &GameControl::ui_gearIcon);
  f.add("ui_eblood", &GameControl::ui_eblood);
  f.add("ui_BH", &GameControl::ui_BH);
}
