#include "game/mission/autopilot.h"

#include <algorithm>
#include <limits>

#include "engine/math/mathf.h"
#include "game/flight/airplane.h"
#include "game/mission/autopilot/escort.h"
#include "game/record/flight_record.h"

using eng::Vec3;
using eng::mathf::clamp;
using namespace autopilot;

namespace {

constexpr float kGearUpHeight = 60;  // clear of the ground: gear up outside a landing
constexpr float kWaitThrottle = 0.8f;
// Waypoints: a cruise that keeps the turns tight.
constexpr float kCruiseKnots = 160;
// The pull-up's floor: the computer pilots' 200 m; below a waypoint lower than that, it waits
// until the aircraft is this far under the marker's height (and never lower than the minimum).
constexpr float kFloor = 200;
constexpr float kLowMarkerMargin = 40;
constexpr float kLowMarkerMinimum = 50;
// Metres inside the mission area's sides: room enough to break away from an enemy on our tail
// before turning back from the edge.
constexpr float kAreaBreakRoom = 300;

// A throttle that holds a speed: half open at the speed, a little more for every knot short.
float ThrottleFor(const Airplane& p, float knots) {
  return clamp(0.5f + 0.03f * (knots - static_cast<float>(p.knots)), 0.0f, 1.0f);
}

Vec3 Horizontal(Vec3 v) {
  v.y = 0;
  return v.magnitude() > 1e-3f ? v.normalized() : Vec3{0, 0, 1};
}

// Level flight on the present heading.
void FlyLevel(const Own& own, Wish& wish) {
  SteerToward(own, wish, own.position + Horizontal(own.forward) * 1000);
  wish.throttle = kWaitThrottle;
}

// The aircraft of a side that can still be fought (or fight beside us).
std::vector<const Airplane*> FightableOf(const std::vector<eng::Ref<const Airplane>>& side) {
  std::vector<const Airplane*> out;
  for (const auto& ref : side)
    if (Fightable(ref.get())) out.push_back(ref.get());
  return out;
}

}  // namespace

void MissionAutopilot::Survey(const FlightRecord& record) {
  surveyed_ = record.objectiveStarts;
  around_.Survey(record.scene());
  sides_.Take(record.scene(), record.player.get());
}

bool MissionAutopilot::Press(bool want, bool& held) {
  const bool press = want && !held;
  held = press;
  return press;
}

float MissionAutopilot::Floor(const Own& own, const Task& task) const {
  if (task.kind == TaskKind::Fight && task.airEnemies.empty())
    if (const eng::GameObject* target = GroundAttack::Choose(own, task.groundTargets)) return attack_.Floor(own, *target);
  if (task.kind != TaskKind::Waypoint) return kFloor;
  const float ground = own.position.y - own.height;
  return clamp(task.marker->position().y - ground - kLowMarkerMargin, kLowMarkerMinimum, kFloor);
}

void MissionAutopilot::Escort(const Own& own, const eng::GameObject& unit, Wish& wish) {
  const std::vector<const Airplane*> hostile = FightableOf(sides_.hostile), friends = FightableOf(sides_.friendly);
  const std::vector<const eng::GameObject*> units = {&unit};
  if (combat_.Fly(own, EnvelopeOf(*own.plane), ThreatsTo(own, units, hostile), friends, wish)) {
    routine_ = combat_.mode();
    return;
  }
  routine_ = "escort";
  FlyEscort(own, unit, around_, wish);
}

bool MissionAutopilot::Fight(const Own& own, const Task& task, Wish& wish) {
  // The friends to look after: the protected units that fly, and the flight's friendly aircraft.
  std::vector<const Airplane*> friends;
  for (const eng::GameObject* u : task.protect)
    if (const Airplane* a = u->get_component<Airplane>()) friends.push_back(a);
  for (const auto& ref : sides_.friendly)
    if (Fightable(ref.get()) && std::find(friends.begin(), friends.end(), ref.get()) == friends.end())
      friends.push_back(ref.get());
  // Protecting: the enemies that come at the protected units (or at us) first, and staying with
  // the units while none do.
  std::vector<const Airplane*> air = task.airEnemies;
  if (!task.protect.empty()) {
    air = ThreatsTo(own, task.protect, task.airEnemies);
    if (air.empty() && task.groundTargets.empty()) {
      routine_ = "escort";
      FlyEscort(own, *MostThreatened(task.protect, task.airEnemies), around_, wish);
      return true;
    }
  }
  if (combat_.Fly(own, EnvelopeOf(*own.plane), air, friends, wish)) {
    routine_ = combat_.mode();
    return true;
  }
  if (const eng::GameObject* target = GroundAttack::Choose(own, task.groundTargets)) {
    routine_ = RunName(attack_.Fly(own, *target, wish));
    return true;
  }
  if (!task.protect.empty()) {
    routine_ = "escort";
    FlyEscort(own, *MostThreatened(task.protect, task.airEnemies), around_, wish);
    return true;
  }
  return false;
}

bool MissionAutopilot::BreakFirst(const Own& own, const Task& task) const {
  // The turn back from the area's edge flies a steady course an enemy on our tail would shoot
  // along: while there is room, the fight breaks away from it first.
  return task.kind == TaskKind::Fight && around_.InsideBy(own.position) > kAreaBreakRoom &&
         AirCombat::UnderAttack(own, task.airEnemies);
}

PlayerInput MissionAutopilot::Step(const FlightRecord& record) {
  const Airplane* p = record.player.get();
  if (!p || record.gameState != GameState::Flying || p->isDead || !p->game_object().active_in_hierarchy()) {
    routine_ = "off";
    gearHeld_ = releaseHeld_ = false;
    return {};
  }
  if (record.objectiveStarts != surveyed_) Survey(record);
  const Objective* o = record.CurrentObjective();
  const Task task = ReadTask(record, o);
  if (task.kind == TaskKind::HandsOff) {
    // The controls are the camera's: let everything go, the throttle where it is.
    routine_ = "hands-off";
    gearHeld_ = releaseHeld_ = false;
    return {};
  }
  const Own own = Look(*p);
  // What the routines leave unset holds: the stick where the aircraft's commands stand.
  Wish wish;
  wish.roll = p->control.joystick.x;
  wish.pitch = p->control.joystick.y;
  wish.rudder = p->control.joystick.z;
  wish.throttle = kWaitThrottle;
  wish.gearDown = own.height < kGearUpHeight && p->gearState == 2;

  const bool somethingToFight = !task.airEnemies.empty() || !task.groundTargets.empty();
  if (task.kind == TaskKind::Land) {
    if (landingObjective_ != o) {
      landingObjective_ = o;
      landing_.Begin(own, *task.marker);
    }
    routine_ = landing_.Fly(own, wish, *task.marker, o->radius);
  } else if (FreeFlightPlan::Applies(record, o)) {
    routine_ = freeFlight_.Fly(record, *o, own, around_, guard_, wish);
  } else if (own.onGround && task.kind != TaskKind::Waypoint && task.kind != TaskKind::Escort && !somethingToFight) {
    // Down and nothing to fly to (the closing lines after a landing): stay where it stopped.
    routine_ = "parked";
    wish.roll = wish.pitch = wish.rudder = 0;
    wish.throttle = 0;
    wish.gearDown = true;
  } else if (guard_.Ground(own, around_, wish, Floor(own, task))) {
    routine_ = "ground";
  } else if (!BreakFirst(own, task) && guard_.Area(own, around_, wish)) {
    routine_ = "area";
  } else {
    bool flown = true;
    switch (task.kind) {
      case TaskKind::Waypoint:
        if (defence_.Fly(own, EnvelopeOf(*p), FightableOf(sides_.hostile), combat_, wish)) {
          routine_ = combat_.mode();
          guard_.Stall(own, EnvelopeOf(*p), wish);
          break;
        }
        routine_ = toMarker_.Fly(own, wish, task.marker->position()) ? "extend" : "waypoint";
        wish.throttle = ThrottleFor(*p, kCruiseKnots);
        break;
      case TaskKind::Escort:
        Escort(own, *task.escorted, wish);
        break;
      case TaskKind::Fight:
        flown = Fight(own, task, wish);
        break;
      default:
        flown = false;
        break;
    }
    if (!flown) {
      routine_ = "level";
      FlyLevel(own, wish);
    } else if (task.kind == TaskKind::Fight || task.kind == TaskKind::Escort) {
      guard_.Stall(own, EnvelopeOf(*p), wish);
    }
  }

  const bool gearMoving = p->gearState != 1 && p->gearState != 2;
  const bool gearPress = Press(!gearMoving && (p->gearState == 2) != wish.gearDown, gearHeld_);
  wish.release = Press(wish.release, releaseHeld_);
  return InputFor(*p, wish, gearPress);
}
