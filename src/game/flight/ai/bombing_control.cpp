// State 6: a level bombing run of 150 steps, counted by `bombingCount`: the bay opens at 30,
// bombs leave between 61 and 119 (asked for every fifth step, released every tenth by the
// bombing-run weapon), the bay closes at 150 and the bomber goes on patrol unarmed. The same
// routine flies the player's aircraft through the bombing run of a camera hand-back.
#include "engine/anim/animation_player.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"

namespace pilot {

namespace {
void PlayClip(Airplane& plane, const char* clip) {
  if (eng::AnimationPlayer* a = plane.anim.get()) a->play(clip);
}
}  // namespace

void BombingControl(Airplane& plane, PlaneControl& out) {
  out.joystick = {};
  out.throttle = 0.8f;
  if (plane.bombingCount == 150) {
    PlayClip(plane, "Close");
    plane.ai_state = AiState::Patrol;
    out.sec_weapon = SecWeapon::Unarmed;
    plane.bombingCount = 0;
    return;
  }
  if (plane.bombingCount == 30) {
    PlayClip(plane, "Open");
    out.sec_weapon = SecWeapon::BombingRun;
  }
  if (plane.bombingCount > 60 && plane.bombingCount < 120 && plane.bulletCount == 0) out.bombdrop = true;
  plane.bombingCount += 1;
}

}  // namespace pilot
