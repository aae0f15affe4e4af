#include "game/mission/autopilot/air_combat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "game/flight/airplane.h"
#include "game/flight/pilot_routines.h"
#include "game/mission/autopilot/gunnery.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace autopilot {

namespace {
constexpr float kStep = 0.02f;  // seconds per fixed step

// Guns: the rounds fly straight at Bullet::kSpeed for about 0.6 s; they are fired when the aim
// point lies within this far of a gun's line (a hull is about a metre across; the rounds cost
// nothing, so near misses are worth the try) and in reach.
constexpr float kGunReach = 560;    // metres
constexpr float kHitRadius = 2.0f;  // metres off the gun line at the aim point

// Threats: an enemy this close behind the wing line with its nose this close on us (or on a
// friend) is shooting or about to.
constexpr float kThreatRange = 800;
constexpr float kThreatNose = 0.9f;      // cosine of about 25 degrees
constexpr float kBehindLine = 0.3f;      // cosine: further back than about 70 degrees off the nose
constexpr float kDefendUntilNose = 0.7f; // the break holds until we are this far off its nose

// Friends' fire: a friend that fires (or dogfights) this close with its nose this near us sends
// its rounds our way (at an enemy ahead of us or on our tail); we step out of its line.
constexpr float kFriendFireReach = 700;   // metres: a round's flight and the shooter's speed
constexpr float kFriendLineNose = 0.99f;  // cosine of about 8 degrees
constexpr float kClearPull = 0.5f;        // of the nose's own direction in the sidestep
constexpr float kBreakPull = 0.2f;        // of the nose's own direction in a defensive break

// Energy: far from the fight, climb to this much above the enemy (but well under the area's
// top, which the guard keeps), never slower than this multiple of the full-authority speed.
constexpr float kClimbRange = 2500;
constexpr float kHeightAdvantage = 400;
constexpr float kClimbSpeedMargin = 1.35f;
constexpr float kMaxClimbSine = 0.35f;

// Merge: an enemy coming nose-on within this range is passed with this much room to the side
// and above; once it is this far off our nose, or this close, we turn in.
constexpr float kMergeRange = 2200;
constexpr float kMergeNose = 0.85f;      // its nose within about 30 degrees of us
constexpr float kMergeSide = 350;
constexpr float kMergeAbove = 120;
constexpr float kTurnInOffNose = 0.35f;  // cosine: about 70 degrees
constexpr float kTurnInRange = 300;
// A head-on exchange is taken when we would stand its guns this many times longer than it
// stands ours.
constexpr float kJoustOdds = 2;

// Extend: hurt this badly and outnumbered, or losing a duel, we run; we turn back once the
// threat is this far away and not on us.
constexpr float kHurt = 0.35f;
constexpr float kExtendUntil = 1500;
// A run lasts at most this long (one that does not shake the threat off is no use), and the
// next waits as long again.
constexpr int kExtendSteps = 500;
constexpr int kExtendRest = 500;
constexpr float kExtendDive = -0.15f;  // the run's slope, for speed
constexpr float kExtendPull = 0.3f;

// Target choice, in metres of "cost": the turn to make, a threat to a friend, damage done, the
// escort of a boss that comes back, and the stickiness of the present choice.
constexpr float kTurnCost = 500;       // per radian off the nose
constexpr float kFriendThreatBonus = 1500;
constexpr float kHuntRange = 1500;     // an enemy this near a friend with its nose on him hunts him
constexpr float kHurtBonus = 500;      // times the share of its hit points gone
constexpr float kRespawnerCost = 3000;
constexpr float kSpreadBonus = 1500;   // per share of hit points left, while wearing an escort down
constexpr float kPairRange = 800;      // metres: another of the escort this near can be next
constexpr float kStickiness = 500;
constexpr float kSparedCost = 10000;   // more than any bonus: another is chosen
constexpr float kGatherPull = 2;       // per metre of range: the farthest of a spared escort first
constexpr float kJoustCost = 700;
constexpr float kSolutionCone = 0.98f;  // cosine: the target within about 11 degrees of the nose ...
constexpr float kSolutionBonus = 5000;  // ... and near: it is kept

// Attack: behind the target within this range, the throttle holds a closure that falls to nothing
// at the stand-off; a path that would meet the target within the next seconds closer than the
// miss distance is turned away.
constexpr float kCloseInRange = 700;
constexpr float kStandOff = 150;          // metres
constexpr float kGunnerMargin = 50;       // metres beyond the reach of a target's gunners
// Gunners are braved from astern when the target goes down before they take this share of our
// hit points, with these shares of each side's rounds hitting (ours from close astern).
constexpr float kBraveLoss = 0.35f;
constexpr float kOurHitShare = 0.3f;
constexpr float kGunnerHitShare = 0.5f;
constexpr float kGunShotsPerSecond = 10;  // each gun fires once in the five-step cycle
constexpr float kGunnerOvertake = 1000;   // metres ahead of it: where to come round from
constexpr float kClosurePerMetre = 0.12f; // m/s of closure per metre beyond the stand-off
constexpr float kMaxClosure = 40;         // m/s
constexpr float kMaxOpening = 10;         // m/s
constexpr float kClosureThrottle = 0.6f;
constexpr float kThrottlePerClosure = 0.05f;  // per m/s short of the wanted closure
constexpr float kKeepSpeed = 1.35f;       // never slower than this multiple of the full-authority speed
constexpr float kAvoidSeconds = 1.5f;
constexpr float kAvoidMiss = 30;          // metres
constexpr float kLowThrottle = 0.3f;
// Tracking: the held aim error is summed within this cone, up to the limit.
constexpr float kIntegrateWithin = 0.985f;  // cosine of 10 degrees
constexpr float kIntegralGain = 10;         // per second squared
constexpr float kIntegralLimit = 0.03f;     // radian seconds
constexpr float kTrackDamping = 0.5f;       // of the nose's turn-rate shortfall (Pursue)

// The cosine between an aircraft's nose and the direction from it to a point.
float NoseOn(const Contact& e, Vec3 at) {
  const Vec3 to = at - e.position;
  const float d = to.magnitude();
  return d > 1e-3f ? Vec3::dot(e.forward, to * (1 / d)) : 1.0f;
}

// Whether `e` sits behind the wing line of an aircraft at `p` flying along `f`, close, with
// its nose on it.
bool Threatens(const Contact& e, Vec3 p, Vec3 f) {
  const Vec3 from = e.position - p;
  const float r = from.magnitude();
  if (r > kThreatRange || r < 1e-3f) return false;
  return Vec3::dot(f, from * (1 / r)) < kBehindLine && NoseOn(e, p) > kThreatNose;
}

// Whether `e` has its nose on a point near enough to be shooting at it soon, from any side.
bool Hunts(const Contact& e, Vec3 p) {
  return (e.position - p).magnitude() < kHuntRange && NoseOn(e, p) > kThreatNose;
}

// Hit points of an aircraft over the damage a round of the other does.
float Endurance(const Airplane& a, const Airplane& shooter) {
  return static_cast<float>(a.blood) / static_cast<float>(std::max(1, shooter.bStrength));
}

// Whether one more round of `shooter` brings `a` down.
bool OnItsLastHit(const Airplane& a, const Airplane& shooter) { return Endurance(a, shooter) <= 1; }

// The gunners' fire that reaches a point close astern of `c`: its own and that of the others
// flying within their reach of it (a formation covers its members).
float GunnerFireAround(const Contact& c, const std::vector<Contact>& contacts) {
  float fire = 0;
  for (const Contact& other : contacts)
    if (other.gunnerFire > 0 && (other.position - c.position).magnitude() < other.gunnerReach) fire += other.gunnerFire;
  return fire;
}

// Whether to go in close astern of a target through `gunnerFire`: it goes down well before the
// gunners hurt us much.
bool BraveGunners(const Airplane& own, const GunLayout& guns, const Airplane& target, float gunnerFire) {
  const float ourFire = static_cast<float>(own.bStrength) * static_cast<float>(guns.muzzles().size()) * kGunShotsPerSecond;
  if (ourFire <= 0) return false;
  const float timeToKill = static_cast<float>(target.blood) / (ourFire * kOurHitShare);
  return timeToKill * gunnerFire * kGunnerHitShare < kBraveLoss * static_cast<float>(own.blood);
}

// Whether an aircraft's own guns may fire at us from ahead: a player's, or a computer pilot that
// dogfights or attacks (one that flies a route, patrols, keeps formation or bombs does not).
bool FiresAhead(const Airplane& a) {
  return !a.isAI || a.ai_state == AiState::Chase || a.ai_state == AiState::GroundAttack;
}

// Whether a head-on pass against `c` is ours: it cannot fire ahead, or we outlast it by far.
bool JoustWon(const Airplane& own, const Airplane& c) {
  return !FiresAhead(c) || Endurance(own, c) > kJoustOdds * Endurance(c, own);
}

// A friend whose guns fire, or may at any moment, with us in their line: the nearest, or none.
const Airplane* FriendFiringOnUs(const Own& own, const std::vector<const Airplane*>& friends) {
  const Airplane* nearest = nullptr;
  float nearestRange = kFriendFireReach;
  for (const Airplane* f : friends) {
    if (!Fightable(f) || f == own.plane) continue;
    // One that dogfights may open fire at any moment; one that keeps formation or bombs, only
    // when it does.
    const bool mayFire = f->control.gunOn || (f->isAI && f->ai_state == AiState::Chase);
    const Contact c = Sight(own, *f);
    if (mayFire && c.range < nearestRange && NoseOn(c, own.position) > kFriendLineNose) {
      nearest = f;
      nearestRange = c.range;
    }
  }
  return nearest;
}

Vec3 HorizontalUnit(Vec3 v, Vec3 fallback) {
  v.y = 0;
  const float m = v.magnitude();
  return m > 1e-3f ? v * (1 / m) : fallback;
}
}  // namespace

bool AirCombat::ShotOn(const Own& own, const Contact& c, Vec3 lead) const {
  return c.range < kGunReach && NearestMiss(own, guns_, lead) < kHitRadius && !holdFire_;
}

void AirCombat::SideStep(const Own& own, Vec3 away, Vec3 fallback, float forwardShare, const Contact& target,
                         Wish& wish) {
  const float m = away.magnitude();
  const Vec3 side = m > 1e-3f ? away * (1 / m) : fallback;
  Pursue(own, *own.plane, wish, (own.forward * forwardShare + side).normalized());
  wish.throttle = 1;
  // A shot of opportunity when the turn brings the target onto the gun line.
  const Vec3 lead = LeadPoint(own.position, target.position, target.velocity, targetAcceleration_);
  wish.guns = ShotOn(own, target, lead);
}

bool AirCombat::UnderAttack(const Own& own, const std::vector<const Airplane*>& enemies) {
  for (const Airplane* e : enemies)
    if (Fightable(e) && Threatens(Sight(own, *e), own.position, own.forward)) return true;
  return false;
}

const char* AirCombat::mode() const {
  switch (mode_) {
    case Mode::Climb: return "climb";
    case Mode::Merge: return "merge";
    case Mode::Attack: return "attack";
    case Mode::Defend: return "defend";
    case Mode::Extend: return "extend";
    case Mode::Clear: return "clear";
  }
  return "attack";
}

void AirCombat::Reset() {
  mode_ = Mode::Attack;
  extendSteps_ = 0;
  target_ = nullptr;
  threat_ = nullptr;
  merging_ = false;
  targetAcceleration_ = {};
}

bool AirCombat::HoldFire(const Airplane& own, const Contact& c, const std::vector<Contact>& contacts) {
  // A boss fight's escort is won only with all of it down at once. Worn down to its last hit,
  // one of it is spared while the boss flies, while another of the escort has more than its last
  // hit left, or while another is too far off to be shot down before the first comes back.
  // Until then every hit on it counts and none brings it down.
  // One that does not come at us (it patrols or flies a route) may stray out of reach: shot
  // down, it comes back at its point and into the fight.
  if (!c.respawns || !OnItsLastHit(*c.plane, own) || c.plane->ai_state != AiState::Chase) return false;
  for (const Contact& other : contacts)
    if (&other != &c && (!other.respawns || !OnItsLastHit(*other.plane, own) || other.range > kPairRange)) return true;
  return false;
}

const Contact* AirCombat::Choose(const Own& own, const std::vector<Contact>& contacts,
                                 const std::vector<const Airplane*>& friends) {
  bool anyStays = false;  // an enemy that does not come back when shot down
  int respawners = 0;
  bool wearingDown = false;  // an escort that comes back has more than its last hit left
  for (const Contact& c : contacts) {
    anyStays |= !c.respawns;
    respawners += c.respawns;
    wearingDown |= c.respawns && !OnItsLastHit(*c.plane, *own.plane);
  }
  bool gathering = false;  // all of the escort on its last hit, but too spread out to finish
  if (!anyStays && respawners > 1 && !wearingDown)
    for (const Contact& c : contacts) gathering |= HoldFire(*own.plane, c, contacts);
  const Contact* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (const Contact& c : contacts) {
    const float off = std::acos(clamp(Vec3::dot(own.forward, c.offset * (1 / std::max(c.range, 1.0f))), -1.0f, 1.0f));
    float cost = c.range + kTurnCost * off - kHurtBonus * (1 - c.health);
    for (const Airplane* f : friends)
      if (f && Hunts(c, f->transform().position())) cost -= kFriendThreatBonus;
    if (c.respawns && anyStays) cost += kRespawnerCost;
    // Several that come back, once the ones that do not are down: wear them all down (the
    // healthiest first), then finish them.
    if (c.respawns && !anyStays && respawners > 1 && wearingDown) cost -= kSpreadBonus * c.health;
    if (NoseOn(c, own.position) > kMergeNose && !JoustWon(*own.plane, *c.plane)) cost += kJoustCost;
    // One spared for now is no target while another may be shot at; with all of them on their
    // last hit and spread out, the farthest is gone after (the others follow us to it).
    const bool spared = HoldFire(*own.plane, c, contacts);
    if (spared) cost += kSparedCost;
    if (gathering) cost -= kGatherPull * c.range;
    if (c.plane == target_.get()) {
      cost -= kStickiness;
      // On the point of shooting it: no other choice is better.
      if (!spared && c.range < kGunReach + kCloseInRange && Vec3::dot(own.forward, c.offset * (1 / std::max(c.range, 1.0f))) > kSolutionCone)
        cost -= kSolutionBonus;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = &c;
    }
  }
  return best;
}

void AirCombat::Attack(const Own& own, const Envelope& envelope, const Contact& c, Wish& wish) {
  const Vec3 lead = LeadPoint(own.position, c.position, c.velocity, targetAcceleration_);
  const Vec3 aim = GunLineAim(own, guns_, lead);
  // How fast the aim line turns, for the tracking's feed, and the error the tracking has held
  // for a while (a sustained turn costs more than the flight model's damping alone says).
  Vec3 turnRate = hasLastAim_ ? Vec3::cross(lastAim_, aim) * (1 / kStep) : Vec3{};
  lastAim_ = aim;
  hasLastAim_ = true;
  if (Vec3::dot(own.forward, aim) > kIntegrateWithin) {
    aimIntegral_ = Vec3::clamp_magnitude(aimIntegral_ + Vec3::cross(own.forward, aim) * kStep, kIntegralLimit);
  } else {
    aimIntegral_ = {};
  }
  turnRate += aimIntegral_ * kIntegralGain;
  const Vec3 toward = c.offset * (1 / std::max(c.range, 1.0f));
  const Vec3 closing = own.velocity - c.velocity;
  const float closure = Vec3::dot(closing, toward);

  // About to fly into it: turn the path away from where the two would meet.
  const float tMeet = closure > 0 ? Vec3::dot(c.offset, closing) / std::max(closing.sqr_magnitude(), 1.0f) : -1;
  if (tMeet > 0 && tMeet < kAvoidSeconds) {
    const Vec3 apart = own.velocity * tMeet - (c.offset + c.velocity * tMeet);  // ours from its, then
    if (apart.magnitude() < kAvoidMiss) {
      const float m = apart.magnitude();
      const Vec3 away = m > 1e-3f ? apart * (1 / m) : own.up;
      Pursue(own, *own.plane, wish, (own.forward + away).normalized());
      wish.guns = NearestMiss(own, guns_, lead) < kHitRadius;
      wish.throttle = kLowThrottle;
      return;
    }
  }
  // Inside the reach of its gunners and in their arc (behind its beam): out to its side beyond
  // their reach and on past it, to come in from ahead, where they cannot bear.
  const bool avoidGunners = c.gunnerReach > 0 && !BraveGunners(*own.plane, guns_, *c.plane, gunnerFire_);
  if (avoidGunners && c.range < c.gunnerReach + kGunnerMargin && Vec3::dot(c.forward, toward) > 0) {
    Vec3 side = own.position - c.position;
    side -= c.forward * Vec3::dot(side, c.forward);
    side.y = 0;
    side = side.magnitude() > 1e-3f ? side.normalized() : HorizontalUnit(Vec3::cross(Vec3::up(), c.forward), Vec3{1, 0, 0});
    const Vec3 out = c.position + side * (c.gunnerReach + 2 * kGunnerMargin) + c.forward * kGunnerOvertake;
    Pursue(own, *own.plane, wish, (out - own.position).normalized());
    wish.guns = ShotOn(own, c, lead);
    wish.throttle = 1;
    return;
  }
  // Far off, fly at the target itself: the lead only matters within gun reach.
  if (c.range > 2 * kGunReach) Pursue(own, *own.plane, wish, toward);
  else Pursue(own, *own.plane, wish, aim, kFullCommand, turnRate, kTrackDamping);
  wish.guns = ShotOn(own, c, lead);
  // Behind it and close: close in at a pace that does not overshoot.
  const bool behind = Vec3::dot(c.forward, toward) > 0;
  // Out of reach of its gunners, unless they are braved.
  const float standOff = avoidGunners ? std::max(kStandOff, c.gunnerReach + kGunnerMargin) : kStandOff;
  if (behind && c.range < standOff + kCloseInRange) {
    const float wanted = clamp((c.range - standOff) * kClosurePerMetre, -kMaxOpening, kMaxClosure);
    wish.throttle = clamp(kClosureThrottle + kThrottlePerClosure * (wanted - closure), 0.0f, 1.0f);
    if (own.speed < kKeepSpeed * envelope.controlSpeed) wish.throttle = 1;
  } else {
    wish.throttle = 1;
  }
}

void AirCombat::Extend(const Own& own, const Contact& from, const std::vector<const Airplane*>& friends, Wish& wish) {
  // Toward a friend who can help, else straight away from the threat, in a shallow dive.
  Vec3 away = HorizontalUnit(own.position - from.position, own.forward);
  for (const Airplane* f : friends)
    if (Fightable(f)) away = HorizontalUnit(f->transform().position() - own.position, away);
  Vec3 d = away;
  d.y = kExtendDive;
  Pursue(own, *own.plane, wish, d.normalized(), kExtendPull);
  wish.throttle = 1;
  wish.guns = false;
}

bool AirCombat::Fly(const Own& own, const Envelope& envelope, const std::vector<const Airplane*>& enemies,
                    const std::vector<const Airplane*>& friends, Wish& wish) {
  std::vector<Contact> contacts;
  contacts.reserve(enemies.size());
  for (const Airplane* e : enemies)
    if (Fightable(e)) contacts.push_back(Sight(own, *e));
  if (contacts.empty()) {
    Reset();
    return false;
  }
  guns_.Of(*own.plane);
  const Contact* target = Choose(own, contacts, friends);
  holdFire_ = HoldFire(*own.plane, *target, contacts);
  gunnerFire_ = GunnerFireAround(*target, contacts);
  if (target->plane != target_.get()) {
    target_ = target->plane;
    targetVelocity_ = target->velocity;
    targetAcceleration_ = {};
    hasLastAim_ = false;
    aimIntegral_ = {};
    merging_ = false;
  } else {
    // Smoothed: the velocity is read once a step, and a turn changes it smoothly.
    targetAcceleration_ = targetAcceleration_ * 0.7f + (target->velocity - targetVelocity_) * (0.3f / kStep);
    targetVelocity_ = target->velocity;
  }

  // The nearest enemy on our tail, and how the fight stands.
  const Contact* threat = nullptr;
  for (const Contact& c : contacts)
    if (Threatens(c, own.position, own.forward) && (!threat || c.range < threat->range)) threat = &c;
  if (!threat && mode_ == Mode::Defend) {
    // Hold the break until we are well out of its guns.
    for (const Contact& c : contacts)
      if (c.plane == threat_.get() && c.range < kThreatRange && NoseOn(c, own.position) > kDefendUntilNose) threat = &c;
  }
  const bool outnumbered = contacts.size() > 1;
  const bool hurt = own.health < kHurt;

  if (extendSteps_ > 0) extendSteps_ -= 1;
  if (mode_ == Mode::Extend) {
    const Contact* from = nullptr;
    for (const Contact& c : contacts)
      if (c.plane == threat_.get()) from = &c;
    if (from && from->range < kExtendUntil && hurt && extendSteps_ > kExtendRest) {
      Extend(own, *from, friends, wish);
      return true;
    }
    mode_ = Mode::Attack;
  }

  // Out of a friend's line of fire before all else: its rounds hurt as much as an enemy's.
  if (const Airplane* f = FriendFiringOnUs(own, friends)) {
    mode_ = Mode::Clear;
    const Contact fc = Sight(own, *f);
    Vec3 away = own.position - fc.position;
    away -= fc.forward * Vec3::dot(away, fc.forward);
    SideStep(own, away, own.right, kClearPull, *target, wish);
    return true;
  }

  if (threat) {
    if (hurt && extendSteps_ == 0 &&
        (outnumbered || Endurance(*own.plane, *threat->plane) < Endurance(*threat->plane, *own.plane))) {
      mode_ = Mode::Extend;
      extendSteps_ = kExtendSteps + kExtendRest;
      threat_ = threat->plane;
      Extend(own, *threat, friends, wish);
      return true;
    }
    mode_ = Mode::Defend;
    threat_ = threat->plane;
    // Break toward the threat, across its line of fire: the nose goes to its side.
    const Vec3 across = threat->offset - own.forward * Vec3::dot(own.forward, threat->offset);
    SideStep(own, across, own.up, kBreakPull, *target, wish);
    return true;
  }

  const Contact& c = *target;
  const float noseOnUs = NoseOn(c, own.position);
  const bool headOn = noseOnUs > kMergeNose && Vec3::dot(own.forward, c.offset) > 0;
  const bool joustWon = JoustWon(*own.plane, *c.plane);

  if (c.range > kClimbRange && own.position.y < c.position.y + kHeightAdvantage &&
      own.speed > kClimbSpeedMargin * envelope.controlSpeed) {
    mode_ = Mode::Climb;
    Vec3 d = HorizontalUnit(c.offset, own.forward) * std::sqrt(1 - kMaxClimbSine * kMaxClimbSine);
    d.y = kMaxClimbSine;
    Pursue(own, *own.plane, wish, d, 0.3f);
    wish.throttle = 1;
    wish.guns = false;
    return true;
  }

  if (headOn && !joustWon && c.range < kMergeRange && c.range > kTurnInRange) {
    if (!merging_) {
      // Pass on the side of its track we are already on.
      const Vec3 right = HorizontalUnit(Vec3::cross(Vec3::up(), c.forward), Vec3{1, 0, 0});
      mergeSideRight_ = Vec3::dot(own.position - c.position, right) >= 0;
      merging_ = true;
    }
    const Vec3 right = HorizontalUnit(Vec3::cross(Vec3::up(), c.forward), Vec3{1, 0, 0});
    const Vec3 pass = c.position + right * (mergeSideRight_ ? kMergeSide : -kMergeSide) + Vec3::up() * kMergeAbove;
    const Vec3 to = pass - own.position;
    if (Vec3::dot(own.forward, c.offset * (1 / c.range)) > kTurnInOffNose) {
      mode_ = Mode::Merge;
      Pursue(own, *own.plane, wish, to.normalized(), 0.35f);
      wish.throttle = 1;
      wish.guns = false;
      return true;
    }
  }
  if (!headOn) merging_ = false;

  mode_ = Mode::Attack;
  Attack(own, envelope, c, wish);
  return true;
}

}  // namespace autopilot
