#pragma once
// What keeps the mission pilot's aircraft flying, over whatever the task asks: clear of the
// ground below and ahead, above the speed where the controls go soft, and inside the mission
// area (leaving it fails the flight). Each check takes over the wish when it must and says so;
// the turn back from the area's edge lasts until the aircraft is well inside again.
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

class Guard {
 public:
  // Below `floor` metres of clearance, diving steeply low down, sinking toward the ground
  // faster than a pull-out can stop, or with a hill ahead on the heading: wings level, then a
  // pull into a climb at full throttle.
  bool Ground(const Own& own, const Surroundings& around, Wish& wish, float floor);
  // Slower than the full-authority speed with some margin: no hard pulls, the throttle open;
  // slow with the nose high: the nose comes down to the horizon.
  void Stall(const Own& own, const Envelope& envelope, Wish& wish);
  // Heading for the area's edge (where the flight will be in a few seconds lies near or beyond
  // it) or its ceiling: a turn back toward the middle, level.
  bool Area(const Own& own, const Surroundings& around, Wish& wish);

  // Forgets a recovery in progress (a new flight, or the aircraft placed elsewhere).
  void Reset() { turningBack_ = false; }

 private:
  bool turningBack_ = false;
};

}  // namespace autopilot
