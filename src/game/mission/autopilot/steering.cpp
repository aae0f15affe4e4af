#include "game/mission/autopilot/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/airplane.h"
#include "game/flight/player_control.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace autopilot {

namespace {
// Bank and pull: the nose is asked to close the gap to the aim at kCloseRate per second on top
// of the aim's own turn; a roll error of about 20 degrees asks for the full roll.
constexpr float kCloseRate = 4.0f;      // per second
constexpr float kRollGain = 1.5f;       // per radian of roll error
constexpr float kFullPullCos = 0.64f;   // the full pull within about 50 degrees of roll error ...
constexpr float kNoPullCos = -0.17f;    // ... none beyond about 100
constexpr float kPushBeyond = 2.0f;     // radians of roll error (about 115 degrees) ...
constexpr float kPushWithin = 0.26f;    // ... for an aim within about 15 degrees of the nose
constexpr float kNoseDownAuthority = 0.75f;  // the flight step's pitch authority nose down
// The throttle lever moves 0.03 a step; within half of that the lever is left alone.
constexpr float kLeverDeadBand = 0.015f;
constexpr float kClimbPerMetre = 0.005f;  // FlyHeading: sine of the climb per metre to go
constexpr float kMaxClimb = 0.25f;

// A stick deflection the player's control turns into `command` (a full deflection asks for
// `gain`); what a device would not report (beyond the stops, not a number) reads as the stop
// or as let go.
float StickFor(float command, float gain) {
  const float v = command / gain;
  return std::isfinite(v) ? clamp(v, -1.0f, 1.0f) : 0.0f;
}

Vec3 Horizontal(Vec3 v) {
  v.y = 0;
  return v.magnitude() > 1e-3f ? v.normalized() : Vec3{0, 0, 1};
}
}  // namespace

void SteerToward(const Own& own, Wish& wish, Vec3 point, float rollLimit, float pitchLimit, float gain) {
  Vec3 d = point - own.position;
  if (d.magnitude() < 1e-3f) return;
  d = d.normalized();
  const Vec3 a = pilot::LeftOfPath(own.velocity);
  const Vec3 b = Vec3::cross(a, own.velocity).normalized();
  wish.roll = clamp(-gain * Vec3::dot(a, d), -rollLimit, rollLimit);
  wish.pitch = clamp(-gain * Vec3::dot(b, d), -pitchLimit, pitchLimit);
  wish.rudder = 0;
}

void FlyHeading(const Own& own, Wish& wish, Vec3 heading, float altitude) {
  const Vec3 nose = Horizontal(own.forward);
  heading = Horizontal(heading);
  // A heading behind: turn toward its side first (steering at a point astern does not roll).
  if (Vec3::dot(nose, heading) < 0) {
    const Vec3 right = Vec3::cross(Vec3::up(), nose);
    heading = Vec3::dot(right, heading) >= 0 ? right : right * -1.0f;
  }
  const float climb = clamp((altitude - own.position.y) * kClimbPerMetre, -kMaxClimb, kMaxClimb);
  Vec3 d = heading * std::sqrt(1 - climb * climb);
  d.y = climb;
  SteerToward(own, wish, own.position + d * 1000);
}

void Pursue(const Own& own, const Airplane& plane, Wish& wish, Vec3 d, float pull, Vec3 turnRate, float damping) {
  wish.rudder = 0;
  // The nose's wanted turn: the aim's own turn, and a turn toward the aim that closes the gap
  // quickly (the whole gap when it is large).
  const Vec3 toward = Vec3::cross(own.forward, d);  // axis taking the nose to d, |.| = sin(off)
  const float off = std::acos(clamp(Vec3::dot(own.forward, d), -1.0f, 1.0f));
  const float sinOff = toward.magnitude();
  Vec3 rate = turnRate - own.forward * Vec3::dot(turnRate, own.forward);
  if (sinOff > 1e-6f) rate += toward * (kCloseRate * off / sinOff);
  else if (Vec3::dot(own.forward, d) < 0) rate += own.right * -kCloseRate * off;  // straight behind: loop
  const Vec3 noseRate = own.angularVelocity - own.forward * Vec3::dot(own.angularVelocity, own.forward);
  rate += (rate - noseRate) * damping;
  // The bank that puts that turn in the plane of the lift: the lift points where the nose goes.
  Vec3 liftWanted = Vec3::cross(rate, own.forward);
  const float rateSize = rate.magnitude();
  if (liftWanted.magnitude() < 1e-6f) liftWanted = own.up;
  float rollError = std::atan2(Vec3::dot(liftWanted, own.right), Vec3::dot(liftWanted, own.up));
  // The commands per rate: the flight step damps each rate by aeroDrag, so a pitch command c
  // holds aeroPitch c / aeroDrag (three quarters of that nose down).
  const float perRate = plane.aeroPitch > 0 ? plane.aeroDrag / plane.aeroPitch : 0;
  float pitch = -rateSize * perRate;
  // A small correction that lies below the nose is pushed, not rolled upside down for.
  if (std::fabs(rollError) > kPushBeyond && off < kPushWithin) {
    rollError -= rollError > 0 ? eng::kPi : -eng::kPi;
    pitch = rateSize * perRate / kNoseDownAuthority;
  }
  // The roll that holds the present bank against the self-levelling (assisted model).
  const float hold = plane.aeroRow > 0 ? 2 * plane.aeroLevelR * std::sin(own.bank * eng::kDeg2Rad) / plane.aeroRow : 0;
  wish.roll = clamp(hold + kRollGain * rollError, -kFullCommand, kFullCommand);
  // Pull while the turn lies roughly in the plane of the lift, less as the roll has far to go.
  const float inPlane = clamp((std::cos(rollError) - kNoPullCos) / (kFullPullCos - kNoPullCos), 0.0f, 1.0f);
  wish.pitch = clamp(pitch * inPlane, -pull, pull);
}

PlayerInput InputFor(const Airplane& plane, const Wish& wish, bool gearPress) {
  PlayerInput in;
  in.horizontal = StickFor(wish.roll, kStickGain);
  in.vertical = StickFor(wish.pitch, kStickGain);
  in.rudder = StickFor(wish.rudder, kRudderGain);
  // A closed or full throttle is held to its stop: the wheel brakes only work with the throttle
  // right back, and a throttle left a step short keeps the aircraft creeping along the ground.
  const float throttle = plane.control.throttle;
  const float gap = wish.throttle - throttle;
  const bool open = gap > kLeverDeadBand || (wish.throttle >= 1 && throttle < 1);
  const bool close = gap < -kLeverDeadBand || (wish.throttle <= 0 && throttle > 0);
  in.trigger = open ? -1.0f : close ? 1.0f : 0.0f;
  in.fire1 = wish.guns;
  in.fire2 = wish.release;
  in.fire3 = gearPress;
  return in;
}

}  // namespace autopilot
