#pragma once
// Turning on the enemies that chase us on the way to a marker: flying straight and level is what
// a fighter on our tail shoots along. Once one sits behind with its nose on us, the pilot fights
// the enemies near it (the dogfight: break, turn on them, shoot) until none is left near, then
// flies on to the marker.
#include <vector>

#include "game/mission/autopilot/air_combat.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

class SelfDefence {
 public:
  // One step on the way: true (and the wish set by `combat`) while it fights off `hostile`.
  bool Fly(const Own& own, const Envelope& envelope, const std::vector<const Airplane*>& hostile,
           AirCombat& combat, Wish& wish);

 private:
  bool fighting_ = false;
};

}  // namespace autopilot
