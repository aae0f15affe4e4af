#include "game/mission/autopilot/guard.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace autopilot {

namespace {
// Ground: the computer pilots' rule (lower than the floor, or lower than 800 m in a dive
// steeper than about 44 degrees), and two looks ahead: where the sink takes the aircraft in
// the time a pull-out needs must stay clear of the terrain under that point by a share of the
// floor, and the terrain further along the heading must stay below the present height by
// another share (a hill coming up).
constexpr float kSteepDiveHeight = 800;
constexpr float kSteepDive = 0.7f;  // sine of the nose-down angle
constexpr float kPullOutSeconds = 1.5f;
constexpr float kSinkShare = 0.3f;  // of the floor
constexpr float kHillSeconds[] = {2, 4, 6};
constexpr float kHillShare = 0.5f;  // of the floor
constexpr float kClimbOut = 0.4f;   // sine of the climb the pull-up heads for (about 24 degrees)

// Stall margin: the pulls ease below this multiple of the full-authority speed, and the nose
// comes down below that speed with the nose higher than this.
constexpr float kSlowMargin = 1.15f;
constexpr float kSlowPull = 0.12f;   // the most pull left when slow
constexpr float kNoseHigh = -0.25f;  // levelDot: about 15 degrees nose up
constexpr float kNoseDown = 0.25f;   // the push that brings it down

// Area: the point a few seconds ahead must stay this far inside the sides and under the top.
constexpr float kAreaSeconds = 10;
constexpr float kAreaMargin = 700;
constexpr float kAreaClear = 1500;  // inside by this much, the task resumes

// The computer pilots' pull-up, with the wings brought level first: pulling in a bank only
// tightens a descending turn.
void WingsLevelAndClimb(const Own& own, Wish& wish) {
  wish.throttle = 1;
  wish.rudder = 0;
  const float bank = own.right.y;  // negative: the right wing is low
  const bool inverted = own.up.y < 0;
  wish.roll = inverted && std::fabs(bank) < 0.2f ? kFullCommand : clamp(2 * bank, -kFullCommand, kFullCommand);
  wish.pitch = std::fabs(bank) > 0.5f || inverted ? 0 : -10 * (own.levelDot + kClimbOut);
}
}  // namespace

bool Guard::Ground(const Own& own, const Surroundings& around, Wish& wish, float floor) {
  bool danger = own.height < floor || (own.height < kSteepDiveHeight && own.levelDot > kSteepDive);
  const Vec3 sunk = own.position + own.velocity * kPullOutSeconds;
  danger |= sunk.y - around.Elevation(sunk.x, sunk.z) < kSinkShare * floor;
  Vec3 level = own.velocity;
  level.y = 0;
  for (float t : kHillSeconds) {
    const Vec3 p = own.position + level * t;
    danger |= own.position.y - around.Elevation(p.x, p.z) < kHillShare * floor;
  }
  if (!danger) return false;
  WingsLevelAndClimb(own, wish);
  return true;
}

void Guard::Stall(const Own& own, const Envelope& envelope, Wish& wish) {
  if (own.speed >= kSlowMargin * envelope.controlSpeed) return;
  wish.throttle = 1;
  wish.pitch = std::max(wish.pitch, -kSlowPull);
  if (own.speed < envelope.controlSpeed && own.levelDot < kNoseHigh) wish.pitch = kNoseDown;
}

bool Guard::Area(const Own& own, const Surroundings& around, Wish& wish) {
  if (!around.hasArea()) return false;
  const Vec3 soon = own.position + own.velocity * kAreaSeconds;
  const float inside = std::min(around.InsideBy(soon), around.InsideBy(own.position));
  if (inside < kAreaMargin) turningBack_ = true;
  else if (inside > kAreaClear) turningBack_ = false;
  if (!turningBack_) return false;
  // Toward the middle, no higher than well under the top.
  const Vec3 middle = (around.areaMin() + around.areaMax()) * 0.5f;
  const float ceiling = around.areaMax().y - 2 * kAreaMargin;
  FlyHeading(own, wish, middle - own.position, std::min(own.position.y, ceiling));
  wish.throttle = std::max(wish.throttle, 0.8f);
  return true;
}

}  // namespace autopilot
