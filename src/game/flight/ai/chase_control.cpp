// State 3: dogfight `enemy`. Each step the chaser points its nose at the enemy's position led
// for bullets at 500 m/s and picks one situation (`sub_state`):
//   1 break away right and up: nearly head-on and close, or about to collide
//   2 nose within about 45 degrees of the aim point, or the enemy 1000 m or more away: the
//     commands are used as computed (otherwise roll and pitch are held to `ai_strenthR` and
//     `ai_strenthP`, so a chaser turns in gently until it has the enemy in front)
//   3 enemy ahead: pursuit
//   4 enemy behind: turn toward it, wings level in pitch
//   5 enemy on the tail, more than 5000 m from home: run home
//   6 enemy on the tail near home: weave, each aircraft with its own phase
// The throttle matches the enemy's speed and closes to `chaseDistance`; below 200 m (or below
// 800 m in a steep dive) the chaser pulls up whatever the enemy does. A ground attacker that
// was drawn away by the player (`evadeCount`) returns to its targets when the count runs out.
#include <cmath>

#include "engine/math/mathf.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace pilot {

namespace {
constexpr float kBulletSpeed = 500;  // the lead the chaser allows for

// Back to the ground attack the player interrupted, looking for its target afresh.
void ReturnToGroundAttack(Airplane& plane, PlaneControl& out) {
  out.gunOn = false;
  plane.ai_state = AiState::GroundAttack;
  plane.sub_state = 2;
  plane.enemy = nullptr;
}

// Sub-states 3 to 6: the commands while the enemy is ahead, behind, or on the tail.
void Manoeuvre(Airplane& plane, PlaneControl& out, Vec3 a, float s, float h) {
  const Vec3 P = plane.transform().position();
  if (s > 0) {
    plane.sub_state = 3;
    AimBy(plane, out, plane.wpv, 10, 10);
    return;
  }
  if (s > -0.7f || h < 0.7f || plane.mag > 400) {
    plane.sub_state = 4;
    out.joystick.x = -10 * Vec3::dot(a, plane.wpv);
    out.joystick.y = -10 * plane.levelDot;
    return;
  }
  // On the tail: run for home when far from it, else weave. Without a route the aircraft is
  // home wherever it is.
  eng::Transform* home = RouteEntry(plane, plane.wp_i);
  Vec3 d = home ? home->position() - P : Vec3{};
  out.throttle = 1;
  if (d.magnitude() > 5000) {
    plane.sub_state = 5;
    out.joystick.x = -10 * Vec3::dot(a, d.normalized());
    out.joystick.y = -10 * plane.levelDot;
    return;
  }
  plane.sub_state = 6;
  const FlightRecord* gc = plane.GCtrl.get();
  float f = gc ? static_cast<float>(gc->frame_i) : 0.0f;
  out.joystick.x = 5 * std::sin(0.015f * f + 30 * plane.EPitch);
  out.joystick.y = std::sin(0.019f * f + 30 * plane.EPitch) - 5 * plane.levelDot;
}
}  // namespace

void ChaseControl(Airplane& plane, PlaneControl& out) {
  if (plane.evadeCount > 0) {
    plane.evadeCount -= 1;
    if (plane.evadeCount == 0) {
      ReturnToGroundAttack(plane, out);
      return;
    }
  }
  if (IsGone(plane.enemy.get())) {
    Airplane* player = IsHostile(plane) ? LivePlayer(plane) : nullptr;
    if (!player) {
      StartPatrol(plane, out);
      return;
    }
    plane.enemy = &player->transform();
  }
  eng::Transform* enemy = plane.enemy.get();
  if (const Airplane* e = AircraftOf(enemy); e && e->grounded) {
    plane.ai_state = AiState::GroundAttack;
    plane.sub_state = 2;
    out.gunOn = false;
    return;
  }

  const eng::Transform& self = plane.transform();
  const Vec3 P = self.position(), F = self.forward();
  const Vec3 Pe = enemy->position(), Ve = VelocityOf(enemy), Fe = enemy->forward();
  plane.mag = (Pe - P).magnitude();
  Vec3 aim = Pe + Ve * (plane.mag / kBulletSpeed);
  plane.wpv = (aim - P).normalized();
  float s = Vec3::dot(F, plane.wpv);  // how well the nose points at the aim point
  float h = Vec3::dot(F, Fe);         // heading agreement, -1 head-on
  float e = Vec3::dot(Ve, Fe);        // the enemy's speed along its nose
  Vec3 a = LeftOfPath(OwnVelocity(plane));
  UpdateLevelDot(plane);

  if ((s > 0.8f && h < -0.8f && plane.mag < 300) || (s > 0.7f && plane.mag < 80)) {
    plane.sub_state = 1;
    out.throttle = 1;
    out.joystick.x = 1;
    out.joystick.y = -1;
    // Even a break is no reason to fly into the ground.
    AvoidGround(plane, out);
  } else {
    out.throttle += 0.002f * (e - plane.relativeSpeed.z) + 0.002f * (plane.mag - plane.chaseDistance);
    Manoeuvre(plane, out, a, s, h);
    if (s >= 0.7f || plane.mag >= 1000) {
      plane.sub_state = 2;
    } else {
      out.joystick.x = clamp(out.joystick.x, -plane.ai_strenthR, plane.ai_strenthR);
      out.joystick.y = clamp(out.joystick.y, -plane.ai_strenthP, plane.ai_strenthP);
    }
    if (!AvoidGround(plane, out)) out.throttle = clamp(out.throttle, 0.5f, 1.0f);
  }
  out.gunOn = s > 0.95f && plane.mag < 400;
}

}  // namespace pilot
