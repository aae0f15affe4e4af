// The flight panel's buttons. None of them flies the aircraft: each sets a request on the
// player's Airplane that its control step takes up, or changes what the panel shows.
#include <string>

#include "engine/input/input.h"
#include "engine/storage/kv_store.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_control.h"
#include "game/flight/airplane.h"
#include "game/flight/touch_stick.h"
#include "game/mission/game_control.h"
#include "game/mission/hud/hud_view.h"

namespace {

eng::RectTransform* RectOf(eng::Component* c) {
  return c ? dynamic_cast<eng::RectTransform*>(&c->transform()) : nullptr;
}

}  // namespace

void GameControl::TouchInit() {
  // The stick takes the left thumb, so the throttle, the gun and the gear move to the right.
  if (eng::RectTransform* rt = RectOf(ui_throttle.get())) {
    rt->set_local_scale({0.8f, 0.8f, rt->local_scale().z});
    rt->set_anchor_min({1, rt->anchor_min().y});
    rt->set_anchor_max({1, rt->anchor_max().y});
    rt->set_pivot({1, rt->pivot().y});
    rt->set_offset_min({-135, 30});
    rt->set_offset_max({-15, 390});
  }
  if (eng::RectTransform* rt = RectOf(ui_gun.get())) {
    rt->set_offset_min({-325, 142});
    rt->set_offset_max({-135, 332});
  }
  if (eng::RectTransform* rt = RectOf(ui_gear.get())) {
    rt->set_anchor_min({1, rt->anchor_min().y});
    rt->set_anchor_max({1, rt->anchor_max().y});
    rt->set_offset_min({-460, rt->offset_min().y});
    rt->set_offset_max({-340, rt->offset_max().y});
  }
  if (TouchStick* stick = ui_touchStick.get()) stick->game_object().set_active(true);
  hud::SetShown(panelCalib.get(), false);
}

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

// The aircraft reads the slider's value itself.
void GameControl::UIThrottle(float) {}

void GameControl::UISwitch() {
  Airplane* me = player.get();
  if (!me) return;
  // Only 0..4 belong to the player; anything else (a computer pilot's run codes) starts over.
  int& selected = me->control.sec_weapon;
  selected = selected >= SecWeapon::GunsOnly && selected < SecWeapon::Unarmed ? selected + 1 : SecWeapon::GunsOnly;
  const int w = selected;

  eng::Button* gun = ui_gun.get();
  eng::Button* bomb = ui_bomb.get();
  if (bomb) {
    if (auto* img = bomb->game_object().get_component<eng::Image>())
      if (eng::SpritePtr icon = hud::SpriteAt(ui_icon, static_cast<size_t>(w))) img->sprite = icon;
  }
  if (gun) gun->game_object().set_active(true);
  if (bomb) bomb->game_object().set_active(true);
  if (eng::Text* label = ui_weapon.get()) {
    if (w == SecWeapon::Rockets) label->text = std::to_string(me->rocketAmmo);
    else if (w == SecWeapon::Torpedo || w == SecWeapon::Bomb) label->text = "1";
    else label->text.clear();
  }
  if (w == SecWeapon::GunsOnly || w == SecWeapon::Unarmed) {
    if (bomb) bomb->game_object().set_active(false);
    if (w == SecWeapon::Unarmed && gun) gun->game_object().set_active(false);
  }

  // The impact mark helps only when bombs are armed against something on the ground.
  if (eng::GameObject* m = mark.get()) {
    const Objective* o = CurrentObjective();
    const eng::GameObject* first = o && !o->enemy.empty() ? o->enemy[0].get() : nullptr;
    m->set_active(first && w == SecWeapon::Bomb && !isReplay && first->tag != "AirR" && (o->type == ObjectiveType::Boss || o->type == ObjectiveType::Destroy));
  }
}

void GameControl::UICamera() {
  CameraControl* cam = GameCam.get();
  if (!cam) return;
  cam->CamSet = false;
  cam->UICamMode += 1;
  if (cam->UICamMode >= (isReplay ? 4 : 2)) cam->UICamMode = 0;
  // The cross belongs to the chase and cockpit views, and a replay never aims.
  if (eng::Image* cross = GUI_cross.get())
    cross->set_enabled(cam->UICamMode == 1 || (cam->UICamMode == 0 && !isReplay));
}

void GameControl::UICalibrate() {
  // The attitude the device is held at now becomes level flight.
  const eng::Vec3 a = eng::input().acceleration();
  calibrate = {a.y, a.z};
  eng::KeyValueStore& store = eng::key_value_store();
  store.set_float("CalibX", calibrate.x);
  store.set_float("CalibY", calibrate.y);
  if (Airplane* me = player.get()) me->calibrate = calibrate;
  ResumeGame();
}
