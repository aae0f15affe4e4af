// The target lock: the gun cross turns red while an enemy aircraft's lead point lies within a
// degree of where the player points.
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "game/combat/targets/target.h"
#include "game/flight/airplane.h"
#include "game/mission/hud/hud.h"
#include "game/mission/hud/hud_view.h"

namespace {

constexpr float kLockRange = 300;  // world units
constexpr float kLockAngle = 1;    // degrees

// The angle in degrees of the rotation between two orientations.
float AngleBetween(eng::Quat a, eng::Quat b) {
  const float dot = std::fabs(eng::Quat::dot(a, b));
  if (dot > 0.999999f) return 0;
  return 2.0f * std::acos(std::min(dot, 1.0f)) * eng::kRad2Deg;
}

}  // namespace

void Hud::UpdateLock() {
  gunLock = false;
  eng::Image* cross = GUI_cross.get();
  if (cross) cross->color = eng::Color::white();
  FlightRecord* record = Record();
  Airplane* player = record ? record->player.get() : nullptr;
  if (!player) return;
  const eng::Transform& me = player->transform();
  float best = kLockAngle;
  for (const auto& ref : targets) {
    eng::GameObject* go = ref.get();
    if (!go || go->tag != "AirR") continue;
    const Target* t = go->get_component<Target>();
    if (!t || t->isDead) continue;
    targetDist = (go->transform().position() - me.position()).magnitude();
    if (targetDist >= kLockRange) continue;
    leadTime = targetDist * 0.001f;
    leadPos = go->transform().position() + hud::VelocityOf(*go) * leadTime;
    const eng::Quat q = eng::Quat::look_rotation(leadPos - me.position(), me.up());
    const float angle = AngleBetween(q, me.rotation());
    if (angle < best) {
      gunLock = true;
      lockRotation = q;
      if (cross) cross->color = eng::Color::red();
      best = angle;
    }
  }
}
