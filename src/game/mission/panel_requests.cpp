// The flight panel's buttons. None of them flies the aircraft or touches a widget: each sets a
// request on the player's Airplane that its control step takes up, or leaves in the record what
// the panels are to show.
#include <string>

#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"

void GameControl::UIGunDown() {
  if (Airplane* me = player.get()) me->gunOnTouch = true;
}

void GameControl::UIGunUp() {
  if (Airplane* me = player.get()) me->gunOnTouch = false;
}

void GameControl::UIBomb() {
  if (Airplane* me = player.get()) me->control.bombdrop = true;
}

void GameControl::UIGear() {
  if (Airplane* me = player.get()) me->control.gearMove = true;
}

// On phones the player's control reads the slider's position from the record.
void GameControl::UIThrottle(float throttle) { throttleSlider = throttle; }

void GameControl::UISwitch() {
  Airplane* me = player.get();
  if (!me) return;
  // Only 0..4 belong to the player; anything else (a computer pilot's run codes) starts over.
  int& selected = me->control.sec_weapon;
  selected = selected >= SecWeapon::GunsOnly && selected < SecWeapon::Unarmed ? selected + 1 : SecWeapon::GunsOnly;
  ShowWeaponButtons();
  ShowBombMark(CurrentObjective());
}

namespace {
// The ammunition a weapon button shows when the weapon is ready.
std::string AmmoLabel(int w, int rocketAmmo) {
  if (w == SecWeapon::Rockets) return std::to_string(rocketAmmo);
  if (w == SecWeapon::Torpedo || w == SecWeapon::Bomb) return std::string(1, '1');
  return {};
}
}  // namespace

void GameControl::ShowWeaponButtons() {
  Airplane* p = player.get();
  if (!p) return;
  const int w = p->control.sec_weapon;
  WeaponButtonState& b = weaponButton;
  if (w >= SecWeapon::GunsOnly && w <= SecWeapon::Unarmed) b.icon = w;
  b.ammo = AmmoLabel(w, p->rocketAmmo);
  b.shown = w >= SecWeapon::Rockets && w <= SecWeapon::Bomb;
  b.gunShown = w != SecWeapon::Unarmed;
}

void GameControl::ShowBombMark(const Objective* o) {
  Airplane* p = player.get();
  const eng::GameObject* first = o && !o->enemy.empty() ? o->enemy[0].get() : nullptr;
  markShown = first && p && p->control.sec_weapon == SecWeapon::Bomb && !launch.isReplay && first->tag != "AirR" &&
              (o->type == ObjectiveType::Boss || o->type == ObjectiveType::Destroy);
}

void GameControl::UICamera() {
  CameraState* cam = GameCam.get();
  if (!cam) return;
  cam->CamSet = false;
  cam->UICamMode = CamView::Next(cam->UICamMode);
  crossShown = CamView::Aims(cam->UICamMode, launch.isReplay != 0);
}

void GameControl::UICalibrate() {
  // The attitude the device is held at now becomes level flight.
  const eng::Vec3 a = eng::input().acceleration();
  launch.calibrate = {a.y, a.z};
  eng::KeyValueStore& store = eng::key_value_store();
  store.set_float("CalibX", launch.calibrate.x);
  store.set_float("CalibY", launch.calibrate.y);
  if (Airplane* me = player.get()) me->calibrate = launch.calibrate;
  ResumeGame();
}
