// State 7: patrol while `takeoffDelay` counts down to 0, then hold the stick at `breakVector`
// for 151 steps and take `next_state` (a chaser without an enemy goes for the player).
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

namespace pilot {

namespace {
constexpr int kBreakEnd = -151;
}

void BreakControl(Airplane& plane, PlaneControl& out) {
  if (plane.takeoffDelay >= 1) PatrolControl(plane, out);
  else out.joystick = plane.breakVector;
  plane.takeoffDelay -= 1;
  if (plane.takeoffDelay > kBreakEnd) return;
  plane.ai_state = plane.next_state;
  if (plane.ai_state == AiState::Chase && !plane.enemy)
    if (Airplane* player = plane.GCtrl ? plane.GCtrl->player.get() : nullptr) plane.enemy = &player->transform();
  plane.takeoffDelay = 0;
}

}  // namespace pilot
