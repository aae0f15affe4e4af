// State 4: repeated gun runs on the targets listed in `waypoint`, one after the other
// (`wp_i` only moves forward). Phases (`sub_state`):
//   0 approach at full throttle toward a point 500 m above the target, until 1000 m from it
//   1 dive on it at throttle 0.3, firing when lined up within about 18 degrees under 800 m,
//     and pull out 200 m from it (a `kamikaze` never fires and never pulls out)
//   2 fly away level between 300 and 400 m, turning slowly right, until more than 1000 m away
//     and between 300 and 600 m up; then approach again
// Distances are to the target led by one second of its velocity. The list is expected to end
// in an entry that is not a Target (a place to leave for) or in the player's aircraft; past
// the last target a hostile aircraft turns on the player, any other patrols. An airborne
// aircraft in the list is dogfought instead.
#include "engine/math/vec.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

using eng::Vec3;

namespace pilot {

namespace {

// The first entry of the route from `from` on that still exists, or -1.
int NextEntry(const Airplane& plane, int from) {
  for (int i = from < 0 ? 0 : from; static_cast<size_t>(i) < plane.waypoint.size(); ++i)
    if (plane.waypoint[static_cast<size_t>(i)]) return i;
  return -1;
}

// Takes the entry at `index` (or none, -1) as the next target. An entry that is not a Target
// ends the attack. False when the routine should end its step.
bool TakeTarget(Airplane& plane, PlaneControl& out, int index) {
  eng::Transform* entry = RouteEntry(plane, index);
  if (index >= 0) plane.wp_i = index;
  if (!TargetOf(entry)) {
    ChasePlayerOrPatrol(plane, out);
    return false;
  }
  plane.enemy = entry;
  return true;
}

// Picks or moves on to the target. False when the routine should end its step.
bool ChooseTarget(Airplane& plane, PlaneControl& out) {
  eng::Transform* enemy = plane.enemy.get();
  if (!enemy) return TakeTarget(plane, out, NextEntry(plane, 0));
  const Target* target = TargetOf(enemy);
  if (target && target->isDead) {
    if (target == plane.PlayerTarget()) {
      StartPatrol(plane, out);
      return false;
    }
    if (!TakeTarget(plane, out, NextEntry(plane, plane.wp_i + 1))) return false;
    plane.sub_state = 2;  // fly away first, then turn back for it
    return true;
  }
  if (const Airplane* a = AircraftOf(enemy); a && !a->grounded) {
    plane.sub_state = 0;
    plane.ai_state = AiState::Chase;
    out.gunOn = false;
    return false;
  }
  return true;
}

}  // namespace

void GroundAttackControl(Airplane& plane, PlaneControl& out) {
  if (!ChooseTarget(plane, out)) return;
  eng::Transform* enemy = plane.enemy.get();
  const eng::Transform& self = plane.transform();

  plane.wpv = enemy->position() - self.position() + VelocityOf(enemy);
  plane.mag = plane.wpv.magnitude();

  switch (plane.sub_state) {
    case 0:
      if (plane.mag >= 1000) {
        plane.wpv.y += 500;
        out.throttle = 1;
      } else {
        plane.sub_state = 1;
        out.throttle = 0.3f;
      }
      break;
    case 1:
      if (plane.mag >= 200 || plane.kamikaze) out.throttle = 0.3f;
      else plane.sub_state = 2;
      break;
    default:
      break;
  }
  if (plane.sub_state == 2) {
    if (plane.mag > 1000 && plane.height > 300 && plane.height < 600) {
      plane.sub_state = 0;
      plane.wpv.y += 500;
    } else {
      plane.wpv = plane.cross_ur + plane.cross_fu * 0.01f;  // straight on, bending right
      if (plane.height < 300) plane.wpv.y = 0.25f;
      else if (plane.height > 400) plane.wpv.y = -0.25f;
    }
    out.throttle = 1;
  }

  plane.wpv = plane.wpv.normalized();
  if (plane.sub_state == 2) AimBy(plane, out, plane.wpv, 1, 1);
  else AimBy(plane, out, plane.wpv, 5, 10);

  UpdateLevelDot(plane);
  if (plane.sub_state == 2) AvoidGround(plane, out);

  out.gunOn = plane.sub_state == 1 && plane.mag < 800 && Vec3::dot(self.forward(), plane.wpv) > 0.95f &&
                !plane.kamikaze;
}

}  // namespace pilot
