// The desktop's keys of a flight, read each frame: the pause key both pauses and resumes, the
// weapon key goes to the next secondary weapon as the touch layout's switch button does, and
// the mouse-flight key turns the mouse stick on or off (and keeps the choice for the next
// flight). The mouse flies only while the flight does: paused, over or in a replay it points
// and clicks the panels.
#include "engine/input/input.h"
#include "game/flight/player_control.h"
#include "game/mission/game_control.h"
#include "game/platform/desktop_settings.h"

void GameControl::PauseKey() {
  const eng::Input& in = eng::input();
  if (!in.button_up("Pause")) return;
  const Objective* o = CurrentObjective();
  if (gameState == GameState::Flying && (!o || o->type != ObjectiveType::Cinematic)) PauseGame();
  else if (gameState == GameState::Paused) ResumeGame();
}

void GameControl::DesktopKeys() {
  if (!ControlPlatform::isDesktop) return;
  eng::Input& in = eng::input();
  const bool flying = gameState == GameState::Flying && !launch.isReplay;
  if (flying && in.button_down("Weapon")) UISwitch();
  if (flying && in.button_down("MouseFlight")) {
    mouseFlight = !mouseFlight;
    ChooseMouseFlight(mouseFlight);
  }
  const bool stick = flying && mouseFlight;
  if (in.mouse_stick_on() != stick) in.set_mouse_stick(stick);
}
