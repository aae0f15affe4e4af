#include "game/mission/autopilot/landing.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "game/flight/airplane.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace autopilot {

namespace {
constexpr float kGlideSlope = 0.061f;  // tan 3.5 degrees
constexpr float kApproachKnots = 100;
constexpr float kFacingAim = 0.2f;  // cosine: the aim point further off the nose needs a turn
constexpr float kPowerPerMetreUnder = 0.02f;  // throttle added per metre under the glide path
constexpr float kFlareHeight = 6;      // metres above the touchdown point
constexpr float kLookAhead = 500;      // metres along the centre line to the aim point
constexpr float kGoAroundOut = 4000;   // the go-around gate: this far out ...
constexpr float kGoAroundHeight = 250; // ... and this high above the touchdown point
constexpr float kGateReached = 400;
// A landing area this short is a carrier's deck: a wire lets go of an aircraft faster than
// 50 m/s (97 knots).
constexpr float kDeckRadius = 200;
constexpr float kDeckKnots = 82;
constexpr float kDeckWheels = 2;       // metres: the aircraft's centre above the deck on its wheels
constexpr float kDeckLookAhead = 250;  // a closer aim point holds the glide path tighter

Vec3 Horizontal(Vec3 v) {
  v.y = 0;
  return v.magnitude() > 1e-3f ? v.normalized() : Vec3{0, 0, 1};
}

// A throttle that holds a speed: half open at the speed, a little more for every knot short.
float ThrottleFor(const Own& own, float knots) {
  return clamp(0.5f + 0.03f * (knots - static_cast<float>(own.plane->knots)), 0.0f, 1.0f);
}

// The computer pilots' pull-up: below 200 m of clearance, or below 800 m diving steeply.
bool PullUp(const Own& own, Wish& wish) {
  if (!(own.height < 200 || (own.height < 800 && own.levelDot > 0.7f))) return false;
  wish.throttle = 1;
  wish.pitch = -10 * (own.levelDot + 0.4f);
  return true;
}
}  // namespace

void Landing::Begin(const Own& own, const eng::Transform& marker) {
  goAround_ = false;
  // Land along the marker's axis, in the direction that starts from where the aircraft is.
  const Vec3 axis = Horizontal(marker.forward());
  direction_ = Vec3::dot(own.position - marker.position(), axis) < 0 ? axis : axis * -1.0f;
}

const char* Landing::Fly(const Own& own, Wish& wish, const eng::Transform& marker, float radius) {
  const Vec3 P = own.position;
  const bool deck = radius < kDeckRadius;
  const Vec3 touchdown = deck ? marker.position() - direction_ * radius + Vec3::up() * kDeckWheels
                              : marker.position() - direction_ * std::min(0.65f * radius, 400.0f);
  const Vec3 rel = P - touchdown;
  const float out = -Vec3::dot(rel, direction_);  // distance before the touchdown point
  const Vec3 side = Vec3::cross(Vec3::up(), direction_);
  const float offCentre = Vec3::dot(rel, side);
  const float above = rel.y;
  const Vec3 heading = Horizontal(own.forward);
  wish.gearDown = true;

  // Down, or held by a deck's wire (the hook catches a metre or two over the deck, and the wire
  // slowing the aircraft would otherwise ask for power against it): the engine closed.
  if (own.onGround || own.plane->HookHeld()) {
    wish.roll = wish.pitch = wish.rudder = 0;
    wish.throttle = 0;
    return "rollout";
  }
  // Lost: past the touchdown point still high, too far off the centre line for the distance,
  // or pointing away on short final. Climb out to the gate and come round again.
  // A deck is missed past its after end, and allows little off the centre line at the end.
  const bool lost = (out < 0 && above > 3 * kFlareHeight) ||
                    std::fabs(offCentre) > 0.35f * std::max(out, 0.0f) + (deck ? 10 : 60) ||
                    (out < 1500 && Vec3::dot(heading, direction_) < 0.8f) || (deck && out < -radius);
  const Vec3 gate = touchdown - direction_ * kGoAroundOut + Vec3::up() * kGoAroundHeight;
  if (!goAround_ && lost && (above > kFlareHeight || deck)) goAround_ = true;
  if (goAround_ && (P - gate).magnitude() < kGateReached) goAround_ = false;
  if (goAround_) {
    wish.gearDown = false;
    if (PullUp(own, wish)) return "go-around";
    // With the gate behind, turn out to the right of the landing run first: steering straight
    // at a point astern pulls the aircraft up into a loop.
    const Vec3 toGate = Horizontal(gate - P);
    if (Vec3::dot(heading, toGate) < 0.2f) {
      Vec3 turn = P + side * 1000 + heading * 300;
      turn.y = gate.y;
      SteerToward(own, wish, turn);
    } else {
      SteerToward(own, wish, gate);
    }
    wish.throttle = 1;
    return "go-around";
  }
  if (!deck && above < kFlareHeight && out < 600) {
    // Hold the height just above the runway, wings level, engine off: the aircraft settles as
    // it slows.
    SteerToward(own, wish, touchdown + direction_ * (std::max(-out, 0.0f) + 300) + Vec3::up() * 1.5f, 0.1f, 0.3f);
    wish.throttle = 0;
    return "flare";
  }
  const float aimOut = out - (deck ? kDeckLookAhead : kLookAhead);
  // On a deck the glide path runs on into it: the aircraft is flown onto the wires.
  const float aimHeight = deck ? aimOut * kGlideSlope : std::max(aimOut * kGlideSlope, kFlareHeight * 0.5f);
  const Vec3 aim = touchdown - direction_ * aimOut + Vec3::up() * aimHeight;
  // Facing away from the aim point (the gate passed outbound): a level turn onto it first,
  // which steering straight at it would make a loop or a dive.
  const Vec3 toAim = Horizontal(aim - P);
  if (Vec3::dot(heading, toAim) < kFacingAim) FlyHeading(own, wish, toAim, std::max(P.y, aim.y));
  else SteerToward(own, wish, aim, 0.3f, 0.3f);
  // Under the glide path, power brings it back up: the nose alone only slows a sinking aircraft.
  const float under = std::max(out * kGlideSlope - above, 0.0f);
  wish.throttle = clamp(ThrottleFor(own, deck ? kDeckKnots : kApproachKnots) + kPowerPerMetreUnder * under, 0.0f, 1.0f);
  return "approach";
}

}  // namespace autopilot
