// State 5: wait `takeoffDelay` steps, roll with the nose level, rotate at 90 knots into a
// climb whose sine is 0.2, and past 200 m of clearance raise the gear and pick the next task.
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

using eng::Vec3;

namespace pilot {

namespace {
// What an aircraft does once airborne: a route-follower (secondary weapon 6) flies its route,
// friends and unarmed aircraft patrol, everyone else hunts (the player when it has no enemy).
void AfterTakeoff(Airplane& plane, const PlaneControl& out) {
  if (out.sec_weapon == SecWeapon::FliesRoute) {
    plane.ai_state = AiState::FollowRoute;
  } else if (IsFriendly(plane) || out.sec_weapon == SecWeapon::Unarmed) {
    plane.ai_state = AiState::Patrol;
  } else {
    plane.ai_state = AiState::Chase;
    if (!plane.enemy)
      if (Airplane* player = plane.GCtrl ? plane.GCtrl->player.get() : nullptr) plane.enemy = &player->transform();
  }
}
}  // namespace

void TakeoffControl(Airplane& plane, PlaneControl& out) {
  if (plane.takeoffDelay > 0) {
    out.joystick = {};
    out.throttle = 0;
    plane.takeoffDelay -= 1;
    return;
  }
  if (plane.height <= 200) {
    out.joystick.x = out.joystick.z = 0;
    out.throttle += (0.9f - out.throttle) * 0.1f;
    float l = -Vec3::dot(plane.transform().forward(), Vec3::up());
    float wanted = plane.knots < 90 ? -2 * l : -2 * (l + 0.2f);
    out.joystick.y += (wanted - out.joystick.y) * 0.1f;
    return;
  }
  if (plane.gearState == 2) out.gearMove = true;
  AfterTakeoff(plane, out);
}

}  // namespace pilot
