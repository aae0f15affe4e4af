#pragma once
// Flying to a point: the waypoint steering at the point, except when the point lies well off the
// nose and closer than the turn can reach: then the aircraft flies on until it can come back at
// it, instead of circling it for ever.
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

class PointFlight {
 public:
  // Steers at `point` (or flies on, extending). True while extending.
  bool Fly(const Own& own, Wish& wish, eng::Vec3 point);
  void Reset() { extend_ = false; }

 private:
  bool extend_ = false;
};

}  // namespace autopilot
