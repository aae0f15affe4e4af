#pragma once
// The mission pilot's attacks on targets on the ground and at sea. Each attack is one kind of
// run, chosen by the weapon the aircraft carries and what the target is:
//   guns        dive at the target's middle, the guns on inside 600 m with the nose on it
//   rockets     a shallow dive with the rocket's drop allowed for        (not flown yet: guns)
//   dive bomb   a steep dive released over the impact mark               (not flown yet: guns)
//   level bomb  a level pass released as the impact mark meets the target (not flown yet: guns)
//   torpedo     low and slow on a collision course with the ship, released in range (not flown
//               yet: guns)
// A run the pilot cannot fly yet falls back on the guns, which every armed aircraft has.
#include "engine/core/game_object.h"
#include "game/mission/autopilot/point_flight.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

enum class RunKind { Guns, Rockets, DiveBomb, LevelBomb, Torpedo };

// The run for a target with the selected secondary weapon (SecWeapon): torpedoes for ships,
// bombs and rockets for anything on the ground, the guns otherwise.
RunKind ChooseRun(int secWeapon, const eng::GameObject& target);
// The run the pilot flies for `wanted`: the guns until the other runs are written.
RunKind FlownRun(RunKind wanted);
const char* RunName(RunKind kind);

class GroundAttack {
 public:
  // One step of a run on `target`. Returns the run flown.
  RunKind Fly(const Own& own, const eng::GameObject& target, Wish& wish);
  // The clearance the run may go down to: lower while the target lies close ahead.
  static float Floor(const Own& own, const eng::GameObject& target);
  void Reset() { approach_.Reset(); }

 private:
  void GunRun(const Own& own, const eng::GameObject& target, Wish& wish);

  PointFlight approach_;
};

}  // namespace autopilot
