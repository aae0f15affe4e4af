#include "game/mission/autopilot.h"

#include <algorithm>
#include <limits>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace {

constexpr float kGunRange = 600;     // metres: the guns open inside this on a ground target
constexpr float kGunCone = 0.995f;   // cosine of the aim error the guns allow

// WPControl's steering toward a point: roll and pitch by the direction's side and up parts.
void SteerToward(Airplane& p, Vec3 point) {
  Vec3 d = point - p.transform().position();
  if (d.magnitude() < 1e-3f) return;
  d = d.normalized();
  const Vec3 v = pilot::OwnVelocity(p);
  const Vec3 a = pilot::LeftOfPath(v);
  const Vec3 b = Vec3::cross(a, v).normalized();
  p.joystick.x = clamp(-0.5f * Vec3::dot(a, d), -0.3f, 0.3f);
  p.joystick.y = clamp(-0.5f * Vec3::dot(b, d), -0.2f, 0.2f);
  p.joystick.z = 0;
}

bool Alive(const eng::GameObject* go) {
  if (!go || !go->active_in_hierarchy()) return false;
  const Target* t = go->get_component<Target>();
  return !t || !t->isDead;
}

eng::GameObject* NearestEnemy(const Objective& o, const Airplane& p) {
  eng::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& e : o.enemy) {
    eng::GameObject* go = e.get();
    if (!Alive(go)) continue;
    const float d = (go->transform().position() - p.transform().position()).magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  return best;
}

}  // namespace

void MissionAutopilot::Step(GameControl& gc, eng::Input& in) {
  Airplane* p = gc.player.get();
  Objective* o = gc.CurrentObjective();
  if (!p || gc.gameState != 2 || p->isDead || !p->game_object().active_in_hierarchy()) {
    routine = "off";
    in.clear_overrides();
    return;
  }
  // The player's control smooths from its last commands: work on them, then put them back.
  const Vec3 joystick = p->joystick;
  const float throttle = p->throttle;
  const bool gun = p->gunOn;
  const int aiState = p->ai_state;
  const eng::Ref<eng::Transform> enemy = p->enemy;
  p->gunOn = false;
  float wanted = 0.8f;

  pilot::UpdateLevelDot(*p);
  const int type = o ? o->type : -1;
  eng::GameObject* foe = o && (type == 1 || type == 2 || type == 6 || type == 11) ? NearestEnemy(*o, *p) : nullptr;
  if (pilot::AvoidGround(*p)) {
    routine = "ground";
    wanted = p->throttle;
  } else if ((type == 0 || type == 10) && o->waypoint) {
    routine = "waypoint";
    SteerToward(*p, o->waypoint->position());
    wanted = 1;
  } else if (foe && foe->get_component<Airplane>()) {
    routine = "chase";
    p->enemy = &foe->transform();
    p->ai_state = 3;
    pilot::ChaseControl(*p);
    wanted = p->throttle;
  } else if (foe) {
    routine = "strafe";
    const Vec3 to = foe->transform().position() - p->transform().position();
    SteerToward(*p, foe->transform().position());
    p->gunOn = to.magnitude() < kGunRange && Vec3::dot(p->transform().forward(), to.normalized()) > kGunCone;
    wanted = 0.7f;
  } else {
    routine = "level";
    Vec3 ahead = p->transform().forward();
    ahead.y = 0;
    SteerToward(*p, p->transform().position() + (ahead.magnitude() > 1e-3f ? ahead.normalized() : Vec3{0, 0, 1}) * 1000);
  }
  const Vec3 command = p->joystick;
  const bool fire = p->gunOn;
  p->joystick = joystick;
  p->throttle = throttle;
  p->gunOn = gun;
  p->ai_state = aiState;
  p->enemy = enemy;

  in.set_axis_override("Horizontal", clamp(command.x / 0.7f, -1.0f, 1.0f));
  in.set_axis_override("Vertical", clamp(command.y / 0.7f, -1.0f, 1.0f));
  in.set_axis_override("Rudder", clamp(command.z / 0.35f, -1.0f, 1.0f));
  // The throttle moves 0.03 a step while the trigger is held: negative opens it.
  const float gap = wanted - throttle;
  in.set_axis_override("Trigger", gap > 0.015f ? -1.0f : gap < -0.015f ? 1.0f : 0.0f);
  in.set_button_override("Fire1", fire);
}
