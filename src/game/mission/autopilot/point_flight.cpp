#include "game/mission/autopilot/point_flight.h"

#include <algorithm>

#include "game/flight/airplane.h"

using eng::Vec3;

namespace autopilot {

namespace {
// The waypoint cruise keeps the turns tight: this is the turn's radius at the steering's bank
// limit at 160 knots, and it grows with the square of the speed.
constexpr float kCruiseKnots = 160;
constexpr float kTurnRadiusAtCruise = 420;  // metres
constexpr float kSlowestKnots = 60;
constexpr float kExtendWithin = 1.8f;  // turn radii: closer than this and off the nose, fly on ...
constexpr float kOffNose = 0.3f;       // (cosine, about 73 degrees)
constexpr float kExtendTo = 3;         // ... until this far away
constexpr float kExtendAhead = 1000;   // metres: the point flown at while extending

Vec3 Horizontal(Vec3 v) {
  v.y = 0;
  return v.magnitude() > 1e-3f ? v.normalized() : Vec3{0, 0, 1};
}
}  // namespace

bool PointFlight::Fly(const Own& own, Wish& wish, Vec3 point) {
  Vec3 flat = point - own.position;
  flat.y = 0;
  const float knots = std::max(static_cast<float>(own.plane->knots), kSlowestKnots);
  const float turn = kTurnRadiusAtCruise * (knots / kCruiseKnots) * (knots / kCruiseKnots);
  const float across = flat.magnitude();
  const float ahead = across > 1e-3f ? Vec3::dot(Horizontal(own.forward), flat * (1 / across)) : 1;
  if (!extend_ && across < kExtendWithin * turn && ahead < kOffNose) extend_ = true;
  if (extend_ && across > kExtendTo * turn) extend_ = false;
  if (extend_) {
    Vec3 on = own.position + Horizontal(own.forward) * kExtendAhead;
    on.y = point.y;
    SteerToward(own, wish, on);
    return true;
  }
  SteerToward(own, wish, point);
  return false;
}

}  // namespace autopilot
