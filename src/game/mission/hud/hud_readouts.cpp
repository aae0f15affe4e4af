// Read-outs refreshed in every interface pass, the stall warning, the bullet holes that fade
// after a hit, and the clock format of the labels.
#include <cmath>
#include <string>

#include "fmt/format.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/mission/hud/hud_view.h"

namespace {

constexpr int kStallShowKnots = 60;   // below this the warning comes up...
constexpr int kStallClearKnots = 70;  // ...and it stays until the speed is back above this
constexpr float kStallMinHeight = 4;  // no warning while rolling on the ground

float HealthFraction(const Target& t) {
  return t.fullblood > 0 ? static_cast<float>(t.blood) / static_cast<float>(t.fullblood) : 0.0f;
}

// Two digits, with a minus sign in front of negative values ("-05").
std::string TwoDigits(int v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }

}  // namespace

void GameControl::on_gui() {
  Airplane* me = player.get();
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

void GameControl::InitBH(int index) {
  if (index < 0 || static_cast<size_t>(index) >= ui_BH.size()) return;
  eng::Image* hole = ui_BH[static_cast<size_t>(index)].get();
  if (!hole) return;
  hole->color.a = 1;
  hole->game_object().set_active(true);
}

void GameControl::UpdateBH() {
  for (const auto& ref : ui_BH) {
    eng::Image* hole = ref.get();
    if (!hole || hole->color.a <= 0) continue;
    hole->color.a -= 0.01f;
    if (hole->color.a <= 0) hole->game_object().set_active(false);
  }
}

std::string GameControl::DisplayTime(float seconds) {
  // A clock that is not a number (a broken time limit) shows like one that is too long.
  if (!std::isfinite(seconds)) return "--:--";
  const float m = std::trunc(seconds / 60);
  if (m > 60) return "--:--";
  const int minutes = static_cast<int>(m);
  const int rest = static_cast<int>(std::trunc(seconds - 60.0f * m));
  return TwoDigits(minutes) + ":" + TwoDigits(rest);
}
