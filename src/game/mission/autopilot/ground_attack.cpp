#include "game/mission/autopilot/ground_attack.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/targets/target.h"
#include "game/combat/weapons/bomb.h"
#include "game/combat/weapons/rocket.h"
#include "game/flight/airplane.h"
#include "game/flight/plane_control.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace autopilot {

namespace {
constexpr float kGravity = 9.81f;
// Gun runs: the guns open inside the range when a gun's line passes within a hut's half-width
// of the target's middle (the rounds hit only what their line passes through); the aim error
// held for a while is summed, as the nose rides above the path by the angle of attack.
constexpr float kGunRange = 600;          // metres
constexpr float kGunCone = 0.9995f;       // cosine of the aim error (the guns of a rocket run)
constexpr float kStrafeMiss = 2.5f;       // metres off a gun's line at the target's middle
constexpr float kStep = 0.02f;            // seconds per fixed step
constexpr float kIntegrateWithin = 0.985f;  // cosine of 10 degrees
constexpr float kIntegralGain = 10;         // per second squared
constexpr float kIntegralLimit = 0.03f;     // radian seconds
constexpr float kGroundTargetMid = 2.5f;  // metres above a ground target's foot
constexpr float kLinedUp = 0.9f;          // cosine: the target this close to the nose ...
constexpr float kStrafeStart = 1500;      // ... and nearer than this: on the nose for a pass
constexpr float kStrafeThrottle = 0.7f;
// A gun run breaks off this close (the floor is near on the run's slope), or once the target
// is off the nose; the run-in and the way out keep close (a tight circuit back onto the next
// pass), and a target next to the one just passed is taken on in the same pass.
constexpr float kStrafeBreak = 300;       // metres
constexpr float kStrafeOffNose = 0.7f;    // cosine: about 45 degrees
// The floors: the computer pilots' 200 m, 70 m in a shallow run, 150 m in a dive-bombing run
// (which pulls out from 400 m), 12 m for a torpedo run.
constexpr float kFloor = 200;
constexpr float kStrafeFloor = 70;
constexpr float kDiveFloor = 150;
constexpr float kTorpedoFloor = 12;

// The legs of the runs with a secondary weapon.
struct RunShape {
  float height;     // metres over the target on the run-in (over the sea for a torpedo)
  float runIn;      // horizontal metres: the attack starts inside this, lined up
  float awayHeight; // metres over the target on the way out
};
constexpr RunShape kGunRunShape{350, 1500, 300};  // about 13 degrees down
constexpr RunShape kRocketRun{500, 1600, 500};  // about 17 degrees down
constexpr RunShape kDiveRun{1000, 1450, 1000};  // 1000 m up, 1450 m out: about 35 degrees down
constexpr RunShape kLevelRun{250, 3000, 300};
constexpr RunShape kTorpedoRun{25, 3500, 250};
constexpr float kRunInLinedUp = 0.97f;  // cosine of the heading error that starts the attack
constexpr float kTooCloseShare = 0.4f;  // of the run-in distance: not lined up by then, go round
constexpr float kAwayBeyond = 1.1f;     // of the run-in distance: far enough out to turn back

// Rockets: released inside 400 m when their predicted burst lies within the burst sphere's 8 m
// of where the target will be, the rest of the salvo rippling after the first; the nose is held
// beyond the target by a share of the miss; broken off at 200 m.
constexpr float kRocketPush = 75;  // m/s per second along the nose: for the aim from afar
constexpr float kRocketRange = 400;
constexpr float kRocketMiss = 8;
constexpr float kRippleMiss = 16;  // once the first has left, the rest follow within this
constexpr float kRocketCorrection = 0.5f;
constexpr float kRocketBreak = 200;
// Dive bombing: the dive closes on the target, the nose held beyond the target by a share of
// what the bomb's fall would land short of it (so the fall comes onto it gently); the bomb
// leaves as the point it would strike passes the target within a few metres of its track, or
// at the release height anyway.
constexpr float kDiveThrottle = 0.6f;
constexpr float kDiveCorrection = 0.5f;
constexpr float kDiveCrossTrack = 10;
constexpr float kDiveRelease = 400;     // metres over the target: released here at the latest
// Level bombing: released as the strike point passes the target, within this of its track.
constexpr float kLevelCrossTrack = 15;
constexpr float kLevelThrottle = 0.8f;
// Torpedo: runs at about 30 m/s once in the water; released 600 m short of the meeting point,
// its nose within about 3 degrees of it.
constexpr float kTorpedoSpeed = 30;
constexpr float kTorpedoRelease = 600;
constexpr float kTorpedoCone = 0.9986f;
constexpr float kTorpedoThrottle = 0.7f;
// The legs are flown with a firm hand: a climb or descent of at most about 14 degrees toward
// the leg's height, turns pulled up to this command.
constexpr float kClimbPerMetre = 0.005f;
constexpr float kMaxClimb = 0.25f;
constexpr float kLegPull = 0.3f;
// The bomb's fall, in steps of this many seconds, for at most this long.
constexpr float kFallStep = 0.05f;
constexpr float kFallLimit = 40;

Vec3 Horizontal(Vec3 v) {
  v.y = 0;
  return v;
}

Vec3 Direction(Vec3 v) { return v.magnitude() > 1e-3f ? v.normalized() : Vec3{0, 0, 1}; }

// Flies along the horizontal `bearing`, climbing or descending toward `altitude` (world y).
void Head(const Own& own, Wish& wish, Vec3 bearing, float altitude) {
  const float climb = clamp((altitude - own.position.y) * kClimbPerMetre, -kMaxClimb, kMaxClimb);
  Vec3 d = bearing * std::sqrt(1 - climb * climb);
  d.y = climb;
  Pursue(own, *own.plane, wish, d, kLegPull);
}

const RunShape& ShapeOf(RunKind kind) {
  switch (kind) {
    case RunKind::Guns: return kGunRunShape;
    case RunKind::Rockets: return kRocketRun;
    case RunKind::DiveBomb: return kDiveRun;
    case RunKind::LevelBomb: return kLevelRun;
    default: return kTorpedoRun;
  }
}

// Where a target will be after `seconds`, at its present velocity.
Vec3 Ahead(Vec3 at, Vec3 velocity, float seconds) { return at + velocity * seconds; }

Vec3 VelocityOf(const eng::GameObject& target) {
  const eng::Rigidbody* rb = target.get_component<eng::Rigidbody>();
  return rb && !rb->is_kinematic() ? rb->velocity() : Vec3{};
}
}  // namespace

RunKind ChooseRun(int secWeapon, const eng::GameObject& target) {
  const Target* t = target.get_component<Target>();
  const bool ship = t && t->type == TargetType::Ship;
  switch (secWeapon) {
    case SecWeapon::Torpedo: return ship ? RunKind::Torpedo : RunKind::Guns;
    case SecWeapon::Bomb: return VelocityOf(target).magnitude() > 1 ? RunKind::DiveBomb : RunKind::LevelBomb;
    case SecWeapon::Rockets: return RunKind::Rockets;
    default: return RunKind::Guns;
  }
}

const char* RunName(RunKind kind) {
  switch (kind) {
    case RunKind::Guns: return "strafe";
    case RunKind::Rockets: return "rockets";
    case RunKind::DiveBomb: return "dive-bomb";
    case RunKind::LevelBomb: return "level-bomb";
    case RunKind::Torpedo: return "torpedo";
  }
  return "strafe";
}

BombFall PredictBombFall(const Own& own, float groundY) {
  const Airplane& p = *own.plane;
  const eng::Rigidbody* body = p.bomb ? p.bomb->get_component<eng::Rigidbody>() : nullptr;
  const float drag = body ? body->drag() : 0;
  Vec3 at = own.position + own.up * p.BombRack.y + own.forward * p.BombRack.z;
  Vec3 v = own.velocity;
  BombFall fall;
  while (at.y > groundY && fall.seconds < kFallLimit) {
    v.y -= kGravity * kFallStep;
    v *= eng::drag_factor(drag, kFallStep);
    at += v * kFallStep;
    fall.seconds += kFallStep;
  }
  fall.impact = at;
  return fall;
}

RocketFlight PredictRocketFlight(const Own& own, float groundY) {
  const Airplane& p = *own.plane;
  const Rocket* rocket = p.rocket.get();
  RocketFlight flight;
  if (!rocket) return flight;
  const eng::Rigidbody* body = rocket->get_component<eng::Rigidbody>();
  const float drag = body ? body->drag() : 0;
  // Its axes stay the aircraft's at release: nothing turns it.
  const Vec3 nose = own.forward;
  const Vec3 push = own.right * rocket->addForce.x + own.up * rocket->addForce.y + own.forward * rocket->addForce.z;
  Vec3 at = own.position + own.up * p.RocketRack.y;
  Vec3 v = own.velocity - Vec3::up();
  for (int step = 1; step <= Rocket::kLifetime; ++step) {
    v += push;
    v.y -= kGravity * eng::kFixedDeltaTime;
    v *= eng::drag_factor(drag);
    at += v * eng::kFixedDeltaTime;
    // It bursts where the ray along its nose meets the ground.
    if (nose.y < 0) {
      const float along = (groundY - at.y) / nose.y;
      if (along <= Rocket::kStrikeRay) {
        flight.reaches = true;
        flight.impact = at + nose * std::max(along, 0.0f);
        flight.seconds = static_cast<float>(step) * eng::kFixedDeltaTime;
        return flight;
      }
    }
  }
  return flight;
}

void GroundAttack::Reset() {
  leg_ = Leg::RunIn;
  target_ = nullptr;
  released_ = false;
  aimIntegral_ = {};
}

const char* GroundAttack::leg() const {
  switch (leg_) {
    case Leg::RunIn: return "run-in";
    case Leg::Attack: return "attack";
    case Leg::Away: return "away";
  }
  return "run-in";
}

float GroundAttack::Floor(const Own& own, const eng::GameObject& target) const {
  const RunKind kind = ChooseRun(own.plane->control.sec_weapon, target);
  const bool chained = kind == RunKind::Guns && kind_ == RunKind::Guns && leg_ == Leg::Attack && OnTheNose(own, target);
  if (&target != target_.get() && !chained) return kFloor;
  if (kind == RunKind::Torpedo && leg_ != Leg::Away) return kTorpedoFloor;
  if (leg_ != Leg::Attack) return kFloor;
  return kind == RunKind::DiveBomb ? kDiveFloor : kind == RunKind::LevelBomb ? kFloor : kStrafeFloor;
}

RunKind GroundAttack::Fly(const Own& own, const eng::GameObject& target, Wish& wish) {
  const RunKind kind = ChooseRun(own.plane->control.sec_weapon, target);
  if (&target != target_.get() || kind != kind_) {
    // The next target of a gun run, ahead on the nose: the same pass goes on to it.
    const bool chained = kind == RunKind::Guns && kind_ == RunKind::Guns && leg_ == Leg::Attack && OnTheNose(own, target);
    Reset();
    if (chained) leg_ = Leg::Attack;
    target_ = &target;
    kind_ = kind;
  }
  const Vec3 at = target.transform().position();
  if (kind == RunKind::Guns) GunRun(own, at + Vec3::up() * kGroundTargetMid, wish);
  else WeaponRun(own, kind, at, VelocityOf(target), wish);
  return kind;
}

bool GroundAttack::OnTheNose(const Own& own, const eng::GameObject& target) {
  const Vec3 to = target.transform().position() - own.position;
  const float range = to.magnitude();
  return range > kStrafeBreak && range < kStrafeStart && Vec3::dot(own.forward, to * (1 / range)) > kLinedUp;
}

const eng::GameObject* GroundAttack::Choose(const Own& own, const std::vector<const eng::GameObject*>& targets) {
  const eng::GameObject* nearest = nullptr;
  const eng::GameObject* ahead = nullptr;
  float nearestRange = 0, aheadRange = 0;
  for (const eng::GameObject* go : targets) {
    const float d = (go->transform().position() - own.position).magnitude();
    if (!nearest || d < nearestRange) {
      nearest = go;
      nearestRange = d;
    }
    const bool guns = ChooseRun(own.plane->control.sec_weapon, *go) == RunKind::Guns;
    if (guns && OnTheNose(own, *go) && (!ahead || d < aheadRange)) {
      ahead = go;
      aheadRange = d;
    }
  }
  return ahead ? ahead : nearest;
}

void GroundAttack::GunRun(const Own& own, Vec3 mid, Wish& wish) {
  const Vec3 to = mid - own.position;
  const float range = to.magnitude();
  const float aim = Vec3::dot(own.forward, to * (1 / std::max(range, 1.0f)));
  const float distance = Horizontal(to).magnitude();
  if (leg_ == Leg::Away && distance > kAwayBeyond * kGunRunShape.runIn) leg_ = Leg::RunIn;
  if (leg_ == Leg::RunIn && distance < kGunRunShape.runIn) {
    if (aim > kLinedUp && range > kStrafeBreak) leg_ = Leg::Attack;
    else if (distance < kTooCloseShare * kGunRunShape.runIn) leg_ = Leg::Away;
  }
  if (leg_ == Leg::Attack && (range < kStrafeBreak || aim < kStrafeOffNose)) leg_ = Leg::Away;
  wish.guns = false;
  if (leg_ == Leg::RunIn) {
    Head(own, wish, Direction(Horizontal(to)), mid.y + kGunRunShape.height);
    wish.throttle = 1;
    return;
  }
  if (leg_ == Leg::Away) {
    Head(own, wish, Direction(Horizontal(to)) * -1.0f, mid.y + kGunRunShape.awayHeight);
    wish.throttle = 1;
    return;
  }
  // A gun's line (not the nose) on the middle of the target, not its foot.
  guns_.Of(*own.plane);
  const Vec3 line = GunLineAim(own, guns_, mid);
  if (Vec3::dot(own.forward, line) > kIntegrateWithin)
    aimIntegral_ = Vec3::clamp_magnitude(aimIntegral_ + Vec3::cross(own.forward, line) * kStep, kIntegralLimit);
  else
    aimIntegral_ = {};
  Pursue(own, *own.plane, wish, line, kLegPull, aimIntegral_ * kIntegralGain);
  wish.guns = range < kGunRange && NearestMiss(own, guns_, mid) < kStrafeMiss;
  wish.throttle = kStrafeThrottle;
}

void GroundAttack::WeaponRun(const Own& own, RunKind kind, Vec3 target, Vec3 velocity, Wish& wish) {
  const RunShape& shape = ShapeOf(kind);
  const bool ready = own.plane->bombCount == 0;
  // The point the run heads for: the target, or for a torpedo where its run meets the ship.
  Vec3 meet = target;
  if (kind == RunKind::Torpedo) {
    const float range = Horizontal(target - own.position).magnitude();
    meet = Ahead(target, velocity, range / kTorpedoSpeed);
    meet.y = 0;
  }
  const Vec3 flat = Horizontal(meet - own.position);
  const float distance = flat.magnitude();
  const Vec3 bearing = Direction(flat);
  const float runAltitude = (kind == RunKind::Torpedo ? 0.0f : target.y) + shape.height;
  const float headingError = Vec3::dot(Direction(Horizontal(own.forward)), bearing);

  if (leg_ == Leg::Away && distance > kAwayBeyond * shape.runIn) leg_ = Leg::RunIn;
  if (leg_ == Leg::RunIn && distance < shape.runIn) {
    if (headingError > kRunInLinedUp && ready) {
      leg_ = Leg::Attack;
      released_ = false;
    } else if (distance < kTooCloseShare * shape.runIn) {
      leg_ = Leg::Away;
    }
  }

  if (leg_ == Leg::RunIn) {
    Head(own, wish, bearing, runAltitude);
    wish.throttle = 1;
    return;
  }
  if (leg_ == Leg::Away) {
    Head(own, wish, bearing * -1.0f, (kind == RunKind::Torpedo ? 0.0f : target.y) + shape.awayHeight);
    wish.throttle = 1;
    return;
  }

  // The attack leg.
  const Vec3 to = target - own.position;
  switch (kind) {
    case RunKind::Rockets: {
      const float range = to.magnitude();
      const RocketFlight flight = PredictRocketFlight(own, target.y);
      Vec3 aim;
      bool onTarget = false;
      if (flight.reaches) {
        const Vec3 there = Ahead(target, velocity, flight.seconds);
        const Vec3 miss = Horizontal(there - flight.impact);
        aim = there + miss * kRocketCorrection;
        onTarget = miss.magnitude() < (released_ ? kRippleMiss : kRocketMiss);
      } else {
        // Out of their reach: the flight time and drop of a rocket that flew straight.
        const float v0 = std::max(own.speed, 1.0f);
        const float t = (-v0 + std::sqrt(v0 * v0 + 2 * kRocketPush * range)) / kRocketPush;
        aim = Ahead(target, velocity, t) + Vec3::up() * (0.5f * kGravity * t * t);
      }
      Pursue(own, *own.plane, wish, Direction(aim - own.position), kLegPull);
      wish.release = ready && range < kRocketRange && onTarget;
      released_ |= wish.release;
      wish.guns = range < kGunRange && Vec3::dot(own.forward, Direction(to + Vec3::up() * kGroundTargetMid)) > kGunCone;
      wish.throttle = kStrafeThrottle;
      if (range < kRocketBreak || Vec3::dot(own.forward, to) < 0) leg_ = Leg::Away;
      break;
    }
    case RunKind::DiveBomb: {
      const BombFall fall = PredictBombFall(own, target.y);
      const Vec3 there = Ahead(target, velocity, fall.seconds);
      const Vec3 miss = Horizontal(there - fall.impact);
      Pursue(own, *own.plane, wish, Direction(there + miss * kDiveCorrection - own.position));
      wish.throttle = kDiveThrottle;
      const Vec3 track = Direction(Horizontal(own.velocity));
      const bool over = Vec3::dot(miss, track) <= 0 && std::fabs(Vec3::dot(miss, Vec3::cross(Vec3::up(), track))) < kDiveCrossTrack;
      const bool low = own.position.y - target.y < kDiveRelease;
      if (ready && !released_ && (over || low)) {
        wish.release = true;
        released_ = true;
      }
      if (released_ || low) leg_ = Leg::Away;
      break;
    }
    case RunKind::LevelBomb: {
      const BombFall fall = PredictBombFall(own, target.y);
      const Vec3 there = Ahead(target, velocity, fall.seconds);
      // Level over the target's track: steer the strike point onto it.
      const Vec3 track = Direction(Horizontal(own.velocity));
      const Vec3 miss = Horizontal(there - fall.impact);
      const float along = Vec3::dot(miss, track);
      const float across = Vec3::dot(miss, Vec3::cross(Vec3::up(), track));
      Head(own, wish, Direction(Horizontal(there - own.position)), runAltitude);
      wish.throttle = kLevelThrottle;
      if (along <= 0) {
        if (ready && std::fabs(across) < kLevelCrossTrack) wish.release = true;
        leg_ = Leg::Away;
      }
      break;
    }
    case RunKind::Torpedo: {
      Head(own, wish, bearing, runAltitude);
      wish.throttle = kTorpedoThrottle;
      const float cone = Vec3::dot(Direction(Horizontal(own.velocity)), bearing);
      if (distance < kTorpedoRelease) {
        if (ready && cone > kTorpedoCone) wish.release = true;
        leg_ = Leg::Away;
      }
      break;
    }
    case RunKind::Guns: break;
  }
}

}  // namespace autopilot
