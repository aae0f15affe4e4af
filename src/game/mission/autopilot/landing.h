#pragma once
// The mission pilot's landing on a landing marker: an approach along the marker's axis (from
// the side the aircraft is on when the landing starts) on a 3.5 degree glide path at 100 knots,
// gear down, a level-off 6 m up with the engine closed, the roll-out with the throttle right
// back (from the moment a deck's wire holds the hook, too); a go-around through a gate 4 km out when the approach is lost. A marker with a radius
// under 200 m is a carrier's deck: flown onto its after end (where the wires are) at 82 knots,
// under the speed at which a wire lets go, without a level-off.
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

class Landing {
 public:
  // Starts a landing on `marker` (a new objective): picks the direction of the run.
  void Begin(const Own& own, const eng::Transform& marker);
  // One step; sets the wish (gear down but in a go-around) and returns the phase:
  // "approach", "flare", "rollout" or "go-around".
  const char* Fly(const Own& own, Wish& wish, const eng::Transform& marker, float radius);

 private:
  eng::Vec3 direction_;  // horizontal direction of the landing run
  bool goAround_ = false;
};

}  // namespace autopilot
