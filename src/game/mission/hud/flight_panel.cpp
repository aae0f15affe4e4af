/*
 * Puts the flight record's panel state onto the touch widgets and decides whether those widgets
 * show at all. At the start it gives the record a first slider value if it has none, rearranges
 * the panel for control mode 1 and notes how the weapon buttons were made. Each frame, update
 * first notes any touch and then runs ShowState, which reads the record and writes the widgets.
 * Optional values in the record mean "no change" while unset, so a widget keeps its last look
 * until the flight supplies one.
 */
#include "game/mission/hud/flight_panel.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/flight/player_control.h"
#include "game/mission/hud/hud_view.h"
#include "game/mission/hud/touch_stick.h"
#include "game/platform/desktop_settings.h"

namespace {

// Gives null both for a missing widget and for one whose transform is not a RectTransform, so
// callers need a single check.
eng::RectTransform* RectOf(eng::Component* c) {
  return c ? dynamic_cast<eng::RectTransform*>(&c->transform()) : nullptr;
}

}  // namespace

void FlightPanel::declare_fields(eng::Fields<FlightPanel>& f) {
  f.add("ui_touchStick", &FlightPanel::ui_touchStick);
  f.add("ui_throttle", &FlightPanel::ui_throttle);
  f.add("ui_gun", &FlightPanel::ui_gun);
  f.add("ui_bomb", &FlightPanel::ui_bomb);
  f.add("ui_circle", &FlightPanel::ui_circle);
  f.add("ui_icon", &FlightPanel::ui_icon).doc("secondary-weapon icons by sec_weapon 0..4");
  f.add("ui_weapon", &FlightPanel::ui_weapon);
  f.add("ui_gear", &FlightPanel::ui_gear);
  f.add("ui_gearIcon", &FlightPanel::ui_gearIcon);
  f.add("ui_switch", &FlightPanel::ui_switch);
  f.add("panelCalib", &FlightPanel::panelCalib);
}

void FlightPanel::awake() {
  if (!GCtrl) GCtrl = scene().find_object_of_type<FlightRecord>(true);
}

void FlightPanel::start() {
  FlightRecord* record = GCtrl.get();
  if (!record) return;
  // The slider starts where the flight put it (a placement's throttle), else where content has it.
  if (eng::Slider* slider = ui_throttle.get(); slider && !record->throttleSlider)
    record->throttleSlider = slider->value();
  if (record->launch.controlMode == 1) TouchInit();
  touchChosen_ = TouchLayoutChosen();
  // Must be read before the first ShowState, which sets these objects' shown state itself; read
  // later, the values would no longer tell how the panel was made.
  if (eng::Button* b = ui_bomb.get()) bombMade_ = b->game_object().active_self();
  if (eng::Button* b = ui_gun.get()) gunMade_ = b->game_object().active_self();
  // Calibrating is for a device held in the hands: tilt steering on a phone or tablet.
  hud::SetShown(panelCalib.get(), !ControlPlatform::isDesktop && record->launch.controlMode == 0);
}

// On a desktop either a saved choice or a touch is enough. DesktopPanel asks the same question, so
// its strip and these controls take turns.
bool FlightPanel::TouchLayout() const { return !ControlPlatform::isDesktop || touchChosen_ || touched_; }

void FlightPanel::TouchInit() {
  // The stick takes the left thumb, so the throttle, the gun and the gear move to the right.
  if (eng::RectTransform* rt = RectOf(ui_throttle.get())) {
    // The throttle also shrinks to 0.8 in x and y. Its anchors and pivot go to the right edge with
    // their y values kept, and the offsets from -135 to -15 make it 120 units wide before scaling.
    rt->set_local_scale({0.8f, 0.8f, rt->local_scale().z});
    rt->set_anchor_min({1, rt->anchor_min().y});
    rt->set_anchor_max({1, rt->anchor_max().y});
    rt->set_pivot({1, rt->pivot().y});
    rt->set_offset_min({-135, 30});
    rt->set_offset_max({-15, 390});
  }
  // Only the offsets change for the gun; its anchors stay as content set them.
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
  // This switches the stick on once; from then on ShowState decides each frame, and hides it again
  // while the touch layout is off.
  if (TouchStick* stick = ui_touchStick.get()) stick->game_object().set_active(true);
  hud::SetShown(panelCalib.get(), false);
}

void FlightPanel::ShowState() {
  const FlightRecord* record = GCtrl.get();
  if (!record) return;
  const WeaponButtonState& w = record->weaponButton;
  // The touch controls come and go with the layout; within it the flight's rules decide.
  const bool touch = TouchLayout();
  auto objectOf = [](eng::Component* c) { return c ? &c->game_object() : nullptr; };
  hud::SetShown(objectOf(ui_throttle.get()), touch);
  hud::SetShown(objectOf(ui_gear.get()), touch);
  hud::SetShown(ui_switch.get(), touch);
  hud::SetShown(objectOf(ui_touchStick.get()), touch && record->launch.controlMode == 1);
  // Until the flight has said otherwise, the buttons show as the panel was made.
  hud::SetShown(objectOf(ui_bomb.get()), touch && w.shown.value_or(bombMade_));
  hud::SetShown(objectOf(ui_gun.get()), touch && w.gunShown.value_or(gunMade_));
  eng::Button* bomb = ui_bomb.get();
  // The icon needs a value in the record, a button with an image, and a sprite at that index; if
  // one is missing, the old sprite stays.
  if (w.icon && bomb)
    if (auto* img = bomb->game_object().get_component<eng::Image>())
      if (eng::SpritePtr icon = hud::SpriteAt(ui_icon, static_cast<size_t>(*w.icon))) img->sprite = icon;
  if (w.ammo)
    if (eng::Text* label = ui_weapon.get()) label->text = *w.ammo;
  if (w.ready && bomb) bomb->set_interactable(*w.ready);
  if (eng::Image* ring = ui_circle.get()) {
    if (w.reloading) ring->set_enabled(*w.reloading);
    if (w.reloadFill) ring->fill_amount = *w.reloadFill;
  }
  if (record->gearIcon)
    if (eng::Image* gear = ui_gear.get())
      if (eng::SpritePtr icon = hud::SpriteAt(ui_gearIcon, static_cast<size_t>(*record->gearIcon))) gear->sprite = icon;
  // Written without notifying, so showing the record's own value is not taken for a move of the
  // slider by the player.
  if (record->throttleSlider)
    if (eng::Slider* slider = ui_throttle.get()) slider->set_value_without_notify(*record->throttleSlider);
}

void FlightPanel::update() {
  // Nothing here sets touched_ back, so a single touch keeps the controls shown after the finger
  // lifts. It is noted before ShowState so that they appear in the same frame.
  if (!eng::input().touches().empty()) touched_ = true;
  ShowState();
}
