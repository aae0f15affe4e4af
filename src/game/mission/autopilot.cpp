#include "game/mission/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "game/flight/ai/pilot_common.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/flight/player_control.h"
#include "game/mission/game_control.h"

using eng::Vec3;
using eng::mathf::clamp;

namespace {

// Gun runs on a ground target: the guns open inside the range with the nose within 1.8 degrees
// of the target's middle (a hut is a few metres across), steered there with a firmer hand.
constexpr float kGunRange = 600;          // metres
constexpr float kGunCone = 0.9995f;       // cosine of the aim error
constexpr float kGroundTargetMid = 2.5f;  // metres above a ground target's foot
constexpr float kStrafeGain = 3;          // the steering's gain (0.5 elsewhere)

// Landing: a 3.5 degree glide path to the touchdown point, 100 knots on the approach, level
// off 6 m above the runway and let the speed bleed off; a go-around when the approach is lost.
constexpr float kGlideSlope = 0.061f;     // tan 3.5 degrees
constexpr float kApproachKnots = 100;
constexpr float kFlareHeight = 6;         // metres above the touchdown point
constexpr float kLookAhead = 500;         // metres along the centre line to the aim point
constexpr float kGoAroundOut = 4000;      // the go-around gate: this far out ...
constexpr float kGoAroundHeight = 250;    // ... and this high above the touchdown point
constexpr float kGearUpHeight = 60;       // clear of the ground: gear up outside a landing
// A landing area this short is a carrier's deck: the aircraft is flown onto it at a speed the
// arresting hook holds, without a flare, aiming at the after end of the area where the wires
// lie; a wire lets go of an aircraft faster than 50 m/s (97 knots).
constexpr float kDeckRadius = 200;
constexpr float kDeckKnots = 82;
constexpr float kDeckWheels = 2;      // metres: the aircraft's centre above the deck on its wheels
constexpr float kDeckLookAhead = 250;  // a closer aim point holds the glide path tighter
// Below a waypoint lower than the computer pilots' 200 m floor, the pull-up waits until the
// aircraft is this far under the marker's height (and never lower than the minimum).
constexpr float kLowMarkerMargin = 40;
constexpr float kLowMarkerMinimum = 50;
// A gun run on a ground target may go down to this height while the target is close ahead.
constexpr float kStrafeFloor = 70;
constexpr float kStrafeStart = 1500;  // metres
// Waypoints: a cruise that keeps the turns tight, and no circling a marker inside the turn.
constexpr float kCruiseKnots = 160;
constexpr float kTurnRadiusAtCruise = 420;  // metres, measured at the steering's bank limit

// WPControl's steering toward a point: roll and pitch by the direction's side and up parts.
void SteerToward(const Airplane& p, PlaneControl& wish, Vec3 point, float rollLimit = 0.3f, float pitchLimit = 0.2f,
                 float gain = 0.5f) {
  Vec3 d = point - p.transform().position();
  if (d.magnitude() < 1e-3f) return;
  d = d.normalized();
  const Vec3 v = pilot::OwnVelocity(p);
  const Vec3 a = pilot::LeftOfPath(v);
  const Vec3 b = Vec3::cross(a, v).normalized();
  wish.joystick.x = clamp(-gain * Vec3::dot(a, d), -rollLimit, rollLimit);
  wish.joystick.y = clamp(-gain * Vec3::dot(b, d), -pitchLimit, pitchLimit);
  wish.joystick.z = 0;
}

// The stick position that makes the player's control ask for `command` (a full deflection asks
// for `gain`); what a device would not report (a deflection beyond the stops, not a number)
// reads as the stop or as let go.
float StickFor(float command, float gain) {
  const float v = command / gain;
  return std::isfinite(v) ? clamp(v, -1.0f, 1.0f) : 0.0f;
}

Vec3 Horizontal(Vec3 v) {
  v.y = 0;
  return v.magnitude() > 1e-3f ? v.normalized() : Vec3{0, 0, 1};
}

// A throttle that holds a speed: half open at the speed, a little more for every knot short.
float ThrottleFor(const Airplane& p, float knots) {
  return clamp(0.5f + 0.03f * (knots - static_cast<float>(p.knots)), 0.0f, 1.0f);
}

eng::GameObject* NearestEnemy(const Objective& o, const Airplane& p) {
  eng::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& e : o.enemy) {
    eng::GameObject* go = e.get();
    if (!go || pilot::IsGone(&go->transform())) continue;
    const float d = (go->transform().position() - p.transform().position()).magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  return best;
}

// The computer pilots' pull-up (AvoidGround) with the floor given: a climb at full throttle
// while lower than the floor, or diving steeply lower than 800 m. The wings come level first:
// pulling in a bank only tightens a descending turn.
bool PullUp(const Airplane& p, PlaneControl& wish, float floor) {
  if (!(p.height < floor || (p.height < 800 && p.levelDot > 0.7f))) return false;
  wish.throttle = 1;
  const float bank = p.transform().right().y;  // negative: the right wing is low
  const bool inverted = p.transform().up().y < 0;
  wish.joystick.x = inverted && std::fabs(bank) < 0.2f ? 0.5f : clamp(2 * bank, -0.5f, 0.5f);
  wish.joystick.z = 0;
  wish.joystick.y = std::fabs(bank) > 0.5f || inverted ? 0 : -10 * (p.levelDot + 0.4f);
  return true;
}

}  // namespace

float MissionAutopilot::Land(Airplane& p, PlaneControl& wish, const eng::Transform& marker, float radius,
                              bool& gearDown) {
  const Vec3 P = p.transform().position();
  const bool deck = radius < kDeckRadius;
  const Vec3 touchdown = deck ? marker.position() - landingDir_ * radius + Vec3::up() * kDeckWheels
                              : marker.position() - landingDir_ * std::min(0.65f * radius, 400.0f);
  const Vec3 rel = P - touchdown;
  const float out = -Vec3::dot(rel, landingDir_);  // distance before the touchdown point
  const Vec3 side = Vec3::cross(Vec3::up(), landingDir_);
  const float offCentre = Vec3::dot(rel, side);
  const float above = rel.y;
  const Vec3 heading = Horizontal(p.transform().forward());
  const bool onGround = p.touchDown > 0 || p.grounded;
  gearDown = true;

  if (onGround) {
    routine = "rollout";
    wish.joystick = {};
    return 0;
  }
  // Lost: past the touchdown point still high, too far off the centre line for the distance,
  // or pointing away on short final. Climb out to the gate and come round again.
  // A deck is missed past its after end, and allows little off the centre line at the end.
  const bool lost = (out < 0 && above > 3 * kFlareHeight) ||
                    std::fabs(offCentre) > 0.35f * std::max(out, 0.0f) + (deck ? 10 : 60) ||
                    (out < 1500 && Vec3::dot(heading, landingDir_) < 0.8f) ||
                    (deck && out < -radius);
  const Vec3 gate = touchdown - landingDir_ * kGoAroundOut + Vec3::up() * kGoAroundHeight;
  if (!goAround_ && lost && (above > kFlareHeight || deck)) goAround_ = true;
  if (goAround_ && (P - gate).magnitude() < 400) goAround_ = false;
  if (goAround_) {
    routine = "go-around";
    gearDown = false;
    if (pilot::AvoidGround(p, wish)) return 1;
    // With the gate behind, turn out to the right of the landing run first: steering straight
    // at a point astern pulls the aircraft up into a loop.
    const Vec3 toGate = Horizontal(gate - P);
    if (Vec3::dot(heading, toGate) < 0.2f) {
      Vec3 turn = P + side * 1000 + heading * 300;
      turn.y = gate.y;
      SteerToward(p, wish, turn);
    } else {
      SteerToward(p, wish, gate);
    }
    return 1;
  }
  if (!deck && above < kFlareHeight && out < 600) {
    // Hold the height just above the runway, wings level, engine off: the aircraft settles as
    // it slows.
    routine = "flare";
    SteerToward(p, wish, touchdown + landingDir_ * (std::max(-out, 0.0f) + 300) + Vec3::up() * 1.5f, 0.1f, 0.3f);
    return 0;
  }
  routine = "approach";
  const float aimOut = out - (deck ? kDeckLookAhead : kLookAhead);
  // On a deck the glide path runs on into it: the aircraft is flown onto the wires.
  const float aimHeight = deck ? aimOut * kGlideSlope : std::max(aimOut * kGlideSlope, kFlareHeight * 0.5f);
  const Vec3 aim = touchdown - landingDir_ * aimOut + Vec3::up() * aimHeight;
  SteerToward(p, wish, aim, 0.3f, 0.3f);
  return ThrottleFor(p, deck ? kDeckKnots : kApproachKnots);
}

float MissionAutopilot::Floor(const Airplane& p, const Objective* o, const eng::GameObject* foe) {
  constexpr float kFloor = 200;
  if (foe && !foe->get_component<Airplane>()) {
    // A gun run: lower while the target lies close ahead.
    const Vec3 to = foe->transform().position() - p.transform().position();
    const bool lined = to.magnitude() < kStrafeStart && Vec3::dot(p.transform().forward(), to.normalized()) > 0.9f;
    return lined ? kStrafeFloor : kFloor;
  }
  if (!o || o->type != ObjectiveType::Waypoint || !o->waypoint) return kFloor;
  const float ground = p.transform().position().y - p.height;
  return clamp(o->waypoint->position().y - ground - kLowMarkerMargin, kLowMarkerMinimum, kFloor);
}

void MissionAutopilot::FlyTo(Airplane& p, PlaneControl& wish, Vec3 point) {
  const Vec3 to = point - p.transform().position();
  Vec3 flat = to;
  flat.y = 0;
  const float knots = std::max(static_cast<float>(p.knots), 60.0f);
  const float turn = kTurnRadiusAtCruise * (knots / kCruiseKnots) * (knots / kCruiseKnots);
  const float across = flat.magnitude();
  const float ahead = across > 1e-3f ? Vec3::dot(Horizontal(p.transform().forward()), flat * (1 / across)) : 1;
  // A marker well off the nose and closer than the turn can reach: fly on, then come back.
  if (!extend_ && across < 1.8f * turn && ahead < 0.3f) extend_ = true;
  if (extend_ && across > 3 * turn) extend_ = false;
  if (extend_) {
    routine = "extend";
    Vec3 on = p.transform().position() + Horizontal(p.transform().forward()) * 1000;
    on.y = point.y;
    SteerToward(p, wish, on);
    return;
  }
  SteerToward(p, wish, point);
}

bool MissionAutopilot::Gear(const Airplane& p, bool down) {
  const bool moving = p.gearState != 1 && p.gearState != 2;
  const bool press = !gearHeld_ && !moving && (p.gearState == 2) != down;
  gearHeld_ = press;
  return press;
}

namespace {

// Puts the autopilot's pilot fields on the aircraft for the step and takes them back after,
// leaving the aircraft's own as they were.
class LentPilotFields {
 public:
  using Fields = MissionAutopilot::PilotFields;
  LentPilotFields(Airplane& p, std::optional<Fields>& mine) : plane_(p), mine_(mine), own_(Of(p)) {
    if (!mine_) mine_ = own_;
    Put(p, *mine_);
  }
  ~LentPilotFields() {
    mine_ = Of(plane_);
    Put(plane_, own_);
  }
  LentPilotFields(const LentPilotFields&) = delete;
  LentPilotFields& operator=(const LentPilotFields&) = delete;

 private:
  static Fields Of(const Airplane& p) { return {p.sub_state, p.evadeCount, p.mag, p.levelDot, p.wpv}; }
  static void Put(Airplane& p, const Fields& f) {
    p.sub_state = f.sub_state;
    p.evadeCount = f.evadeCount;
    p.mag = f.mag;
    p.levelDot = f.levelDot;
    p.wpv = f.wpv;
  }
  Airplane& plane_;
  std::optional<Fields>& mine_;
  Fields own_;
};

}  // namespace

PlayerInput MissionAutopilot::Step(GameControl& gc) {
  Airplane* p = gc.player.get();
  Objective* o = gc.CurrentObjective();
  if (!p || gc.gameState != GameState::Flying || p->isDead || !p->game_object().active_in_hierarchy()) {
    routine = "off";
    return {};
  }
  LentPilotFields lent(*p, pilotFields_);
  // The routines work out the commands in a copy of the aircraft's record: the player's control
  // smooths from the commands the aircraft flies on, so the routines start from them.
  PlaneControl wish = p->control;
  wish.gunOn = false;
  float wanted = 0.8f;
  bool gearDown = p->height < kGearUpHeight && p->gearState == 2;

  pilot::UpdateLevelDot(*p);
  const int type = o ? o->type : -1;
  eng::GameObject* foe = o && (type == ObjectiveType::Destroy || type == ObjectiveType::Protect ||
                               type == ObjectiveType::SurvivalFight || type == ObjectiveType::Boss)
                             ? NearestEnemy(*o, *p)
                             : nullptr;
  if (type == ObjectiveType::Landing && o->waypoint) {
    if (landing_ != o) {
      landing_ = o;
      goAround_ = false;
      // Land along the marker's axis, in the direction that starts from where the aircraft is.
      const Vec3 axis = Horizontal(o->waypoint->forward());
      landingDir_ = Vec3::dot(p->transform().position() - o->waypoint->position(), axis) < 0 ? axis : axis * -1.0f;
    }
    wanted = Land(*p, wish, *o->waypoint, o->radius, gearDown);
  } else if ((p->touchDown > 0 || p->grounded) && type != ObjectiveType::Waypoint && !foe) {
    // Down and nothing to fly to (the closing lines after a landing): stay where it stopped.
    routine = "parked";
    wish.joystick = {};
    wanted = 0;
    gearDown = true;
  } else if (PullUp(*p, wish, Floor(*p, o, foe))) {
    routine = "ground";
    wanted = wish.throttle;
  } else if (type == ObjectiveType::Waypoint && o->waypoint) {
    routine = "waypoint";
    FlyTo(*p, wish, o->waypoint->position());
    wanted = ThrottleFor(*p, kCruiseKnots);
  } else if (foe && foe->get_component<Airplane>()) {
    routine = "chase";
    // The computer pilots' dogfight on the foe: it reads the aircraft's `enemy` and may switch
    // its `ai_state`, which the player's aircraft lends it for the step.
    const eng::Ref<eng::Transform> enemy = p->enemy;
    const int aiState = p->ai_state;
    p->enemy = &foe->transform();
    p->ai_state = AiState::Chase;
    pilot::ChaseControl(*p, wish);
    p->enemy = enemy;
    p->ai_state = aiState;
    wanted = wish.throttle;
  } else if (foe) {
    routine = "strafe";
    // Aim at the middle of the target, not its foot, and hold the nose on it closely in the run.
    const Vec3 mid = foe->transform().position() + Vec3::up() * kGroundTargetMid;
    const Vec3 to = mid - p->transform().position();
    const float aim = Vec3::dot(p->transform().forward(), to.normalized());
    if (to.magnitude() < kStrafeStart && aim > 0.9f) SteerToward(*p, wish, mid, 0.3f, 0.2f, kStrafeGain);
    else FlyTo(*p, wish, mid);
    wish.gunOn = to.magnitude() < kGunRange && aim > kGunCone;
    wanted = 0.7f;
  } else {
    routine = "level";
    SteerToward(*p, wish, p->transform().position() + Horizontal(p->transform().forward()) * 1000);
  }

  PlayerInput in;
  in.horizontal = StickFor(wish.joystick.x, kStickGain);
  in.vertical = StickFor(wish.joystick.y, kStickGain);
  in.rudder = StickFor(wish.joystick.z, kRudderGain);
  // The throttle moves 0.03 a step while the trigger is held: negative opens it. A closed or
  // full throttle is held to its stop: the wheel brakes only work with the throttle right
  // back, and a throttle left a step short keeps the aircraft creeping along the ground.
  const float throttle = p->control.throttle;
  const float gap = wanted - throttle;
  const bool open = gap > 0.015f || (wanted >= 1 && throttle < 1);
  const bool close = gap < -0.015f || (wanted <= 0 && throttle > 0);
  in.trigger = open ? -1.0f : close ? 1.0f : 0.0f;
  in.fire1 = wish.gunOn;
  in.fire3 = Gear(*p, gearDown);
  return in;
}
