#include "game/mission/autopilot/free_flight.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/data/game_modes.h"
#include "game/flight/airplane.h"
#include "game/mission/autopilot/guard.h"
#include "game/record/flight_record.h"

using eng::Vec3;

namespace autopilot {

namespace {
// The circuit: legs this far along the runway and out to its side, flown this high over the
// field (or this far over the highest ground under them).
constexpr float kUpwind = 3000;
constexpr float kDownwindEnd = 4000;  // behind the field, abeam of the final approach's start
constexpr float kWidth = 2500;
// The base leg ends on the centre line where the landing's approach begins: this far out and
// this high, so the landing starts lined up instead of going round to get there.
constexpr float kFinalOut = 4400;
constexpr float kFinalHeight = 250;
constexpr float kCircuitHeight = 300;
constexpr float kTerrainClearance = 250;
constexpr int kSamplesPerLeg = 8;
constexpr float kLegReached = 400;
// The take-off: the nose is held flat until the controls bite, then rises toward a point ahead;
// once off the ground the pull-up climbs to the height where the circuit starts.
constexpr float kClimbedOut = 80;
constexpr float kClimbOutAhead = 1500;
constexpr float kClimbOutRise = 150;
constexpr float kCircuitKnots = 150;
constexpr float kGroundFloor = 120;  // the pull-up's floor on the circuit

Vec3 Horizontal(Vec3 v) {
  v.y = 0;
  return v.magnitude() > 1e-3f ? v.normalized() : Vec3{0, 0, 1};
}

float HorizontalDistance(Vec3 a, Vec3 b) {
  a.y = b.y = 0;
  return (a - b).magnitude();
}

float ThrottleFor(const Airplane& p, float knots) {
  return std::clamp(0.5f + 0.03f * (knots - static_cast<float>(p.knots)), 0.0f, 1.0f);
}

// The highest ground along the polyline through the points.
float HighestGround(const Surroundings& around, std::initializer_list<Vec3> points) {
  float highest = 0;
  const Vec3* last = nullptr;
  for (const Vec3& p : points) {
    if (last)
      for (int k = 0; k <= kSamplesPerLeg; ++k) {
        const Vec3 q = *last + (p - *last) * (static_cast<float>(k) / kSamplesPerLeg);
        highest = std::max(highest, around.Elevation(q.x, q.z));
      }
    last = &p;
  }
  return highest;
}
}  // namespace

bool FreeFlightPlan::Applies(const FlightRecord& record, const Objective* o) {
  return record.launch.gameMode == kFreeFlightMode && o && o->type == ObjectiveType::Hold && o->waypoint;
}

void FreeFlightPlan::Begin(const Own& own, const eng::Transform& field, const Surroundings& around) {
  runway_ = Horizontal(own.forward);
  const Vec3 axis = Horizontal(field.forward());
  const Vec3 home = field.position();
  const Vec3 right = Vec3::cross(Vec3::up(), axis);
  // The side of the field whose legs cross the lower ground.
  Vec3 side = right;
  float lowest = 0;
  for (int k = 0; k < 2; ++k) {
    const Vec3 s = k == 0 ? right : right * -1.0f;
    const Vec3 up = home + axis * kUpwind, cross = up + s * kWidth, down = home - axis * kDownwindEnd + s * kWidth;
    const float ground = HighestGround(around, {home, up, cross, down});
    if (k == 0 || ground < lowest) {
      lowest = ground;
      side = s;
    }
  }
  const Vec3 height = Vec3::up() * (std::max(home.y + kCircuitHeight, lowest + kTerrainClearance) - home.y);
  legs_[0] = home + axis * kUpwind + height;
  legs_[1] = legs_[0] + side * kWidth;
  legs_[2] = home - axis * kDownwindEnd + side * kWidth + height;
  legs_[3] = home - axis * kFinalOut + Vec3::up() * kFinalHeight;
  leg_ = 0;
  toPoint_.Reset();
  stage_ = FreeFlightStage::TakeOff;
}

const char* FreeFlightPlan::Fly(const FlightRecord& record, const Objective& hold, const Own& own,
                                const Surroundings& around, Guard& guard, Wish& wish) {
  const eng::Transform& field = *hold.waypoint;
  const Airplane& p = *own.plane;
  if (stage_ == FreeFlightStage::NotStarted) Begin(own, field, around);

  if (stage_ == FreeFlightStage::TakeOff) {
    wish.throttle = 1;
    if (own.onGround) {
      // Down the runway with the wings level; the nose comes up once the controls bite.
      const bool flying = own.speed > EnvelopeOf(p).controlSpeed;
      SteerToward(own, wish, own.position + runway_ * kClimbOutAhead + Vec3::up() * (flying ? kClimbOutRise : 0));
      wish.roll = 0;
      return "take-off";
    }
    if (own.height < kClimbedOut) {
      // Off the ground: the pull-up's climb at full throttle, wings level, up to the circuit's
      // start. The gentle climb-out alone leaves a heavy aircraft (a seaplane on its floats)
      // skimming the ground into the first hill.
      guard.Ground(own, around, wish, kClimbedOut);
      return "take-off";
    }
    stage_ = FreeFlightStage::Circuit;
    takeOffStep_ = record.frame_i;
  }

  if (stage_ == FreeFlightStage::Circuit) {
    if (HorizontalDistance(own.position, legs_[leg_]) < kLegReached) {
      toPoint_.Reset();
      if (++leg_ == kLegs) {
        stage_ = FreeFlightStage::Landing;
        circuitStep_ = record.frame_i;
        landing_.Begin(own, field);
      }
    }
    if (stage_ == FreeFlightStage::Circuit) {
      if (guard.Ground(own, around, wish, kGroundFloor)) return "ground";
      if (guard.Area(own, around, wish)) return "area";
      toPoint_.Fly(own, wish, legs_[leg_]);
      wish.throttle = ThrottleFor(p, kCircuitKnots);
      return "circuit";
    }
  }

  if (stage_ == FreeFlightStage::Landing) {
    const bool stopped = own.onGround && p.knots <= 0;
    if (stopped && (own.position - field.position()).magnitude() < hold.radius) {
      stage_ = FreeFlightStage::Landed;
      landedStep_ = record.frame_i;
    } else {
      return landing_.Fly(own, wish, field, hold.radius);
    }
  }

  // Landed: stay where it stopped.
  wish.roll = wish.pitch = wish.rudder = 0;
  wish.throttle = 0;
  wish.gearDown = true;
  return "parked";
}

}  // namespace autopilot
