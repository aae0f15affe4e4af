// Read-outs refreshed in every interface pass, the stall warning, and the record's requests put
// on the widgets: the bullet holes that fade after a hit, the enemy's health bar, the gun cross,
// and the bomb-impact mark.
#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/flight/airplane.h"
#include "game/mission/hud/hud.h"
#include "game/mission/hud/hud_view.h"
#include "game/scenery/airplane_view.h"

namespace {

constexpr int kStallShowKnots = 60;   // below this the warning comes up...
constexpr int kStallClearKnots = 70;  // ...and it stays until the speed is back above this
constexpr float kStallMinHeight = 4;  // no warning while rolling on the ground
constexpr float kMarkFollowRate = 5;  // share of the gap to the impact point closed per second

float HealthFraction(const Target& t) {
  return t.fullblood > 0 ? static_cast<float>(t.blood) / static_cast<float>(t.fullblood) : 0.0f;
}

}  // namespace

void Hud::on_gui() {
  FlightRecord* record = Record();
  Airplane* me = record ? record->player.get() : nullptr;
  if (!me) return;
  if (eng::Text* t = ui_speed.get()) t->text = std::to_string(me->knots);
  if (eng::Text* t = ui_alt.get()) t->text = std::to_string(me->feet);
  if (eng::Transform* bar = ui_blood.get()) {
    eng::Vec3 s = bar->local_scale();
    bar->set_local_scale({HealthFraction(*me), s.y, s.z});
  }
  if (eng::GameObject* stall = ui_stall.get()) {
    const bool shown = stall->active_self();
    if (me->height > kStallMinHeight && me->knots < kStallShowKnots && !shown)
      stall->set_active(true);
    else if ((me->height < kStallMinHeight || me->knots > kStallClearKnots) && shown)
      stall->set_active(false);
  }
}

void Hud::ShowRequests() {
  const FlightRecord* record = Record();
  if (!record) return;
  // A hole shows while its opacity is above zero; one the flight has not touched keeps the
  // content's state.
  for (size_t k = 0; k < ui_BH.size() && k < record->bulletHoles.size(); ++k) {
    const float a = record->bulletHoles[k];
    if (a == holesShown_[k]) continue;
    holesShown_[k] = a;
    if (eng::Image* hole = ui_BH[k].get()) {
      hole->color.a = a;
      hole->game_object().set_active(a > 0);
    }
  }
  if (eng::Transform* bar = ui_eblood.get()) {
    // The enemy's bar and its frame show once the player has hit something: before, they would
    // be an empty frame with no enemy behind it.
    if (eng::Transform* frame = bar->parent()) hud::SetShown(&frame->game_object(), record->enemyHealth.has_value());
    if (record->enemyHealth) {
      eng::Vec3 s = bar->local_scale();
      bar->set_local_scale({*record->enemyHealth, s.y, s.z});
    }
  }
  if (record->crossShown)
    if (eng::Image* cross = GUI_cross.get()) cross->set_enabled(*record->crossShown);
  if (record->markShown) hud::SetShown(mark.get(), *record->markShown);
}

void Hud::MoveBombMark(float dt) {
  FlightRecord* record = Record();
  Airplane* me = record ? record->player.get() : nullptr;
  eng::GameObject* m = mark.get();
  eng::Rigidbody* rb = me ? me->Body() : nullptr;
  if (!m || !rb || me->isMenu) return;
  // Where a bomb released now would land: the fall time from the height above the ground,
  // with the bomb keeping 98 % of the aircraft's horizontal speed.
  const AirplaneView* look = me->get_component<AirplaneView>();
  eng::Transform* s = look ? look->shadow.get() : nullptr;
  const eng::Vec3 v = rb->velocity();
  const eng::Vec3 p = me->transform().position();
  const float t = (v.y + std::sqrt(v.y * v.y + 19.6f * me->height)) / 9.8f;
  const eng::Vec3 aim{p.x + t * 0.98f * v.x, s ? s->position().y : m->transform().position().y, p.z + t * 0.98f * v.z};
  const eng::Vec3 at = m->transform().position();
  m->transform().set_position(at + (aim - at) * (kMarkFollowRate * dt));
}
