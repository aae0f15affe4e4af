#pragma once
// The mission pilot's flight plan for free flight, where nothing is asked: a take-off from the
// home field, one circuit round it and a landing back on it. The home field is the marker of the
// free-flight map's hold objective (a runway's or a carrier's "Land" point, its radius the
// landing area); the plan reports the fixed step at which it reached each stage, which is what
// the mission check takes as a free flight done.
//
//   take-off  full throttle down the heading the aircraft stands on, the pull-up's climb once off
//   circuit   upwind, crosswind, downwind and base legs, on the side of the field with the lower
//             ground, the base leg ending on the centre line where the final approach begins
//   landing   from there: the mission pilot's landing on the marker
//   landed    stopped inside the landing area: the plan is done, the aircraft stays parked
#include <cstdint>

#include "engine/math/vec.h"
#include "game/mission/autopilot/landing.h"
#include "game/mission/autopilot/point_flight.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

class FlightRecord;
struct Objective;

namespace autopilot {

class Guard;

enum class FreeFlightStage { NotStarted, TakeOff, Circuit, Landing, Landed };

class FreeFlightPlan {
 public:
  // The running objective asks for the plan: the hold of a free flight, with its home field.
  static bool Applies(const FlightRecord& record, const Objective* o);

  // One step of the plan; returns the routine flown ("take-off", "circuit", the landing's
  // phases, "parked").
  const char* Fly(const FlightRecord& record, const Objective& hold, const Own& own, const Surroundings& around,
                  Guard& guard, Wish& wish);

  FreeFlightStage stage() const { return stage_; }
  bool done() const { return stage_ == FreeFlightStage::Landed; }
  // The fixed step (the flight record's frame_i) at which each stage was reached; -1: not yet.
  int64_t takeOffStep() const { return takeOffStep_; }
  int64_t circuitStep() const { return circuitStep_; }
  int64_t landedStep() const { return landedStep_; }

 private:
  void Begin(const Own& own, const eng::Transform& field, const Surroundings& around);

  FreeFlightStage stage_ = FreeFlightStage::NotStarted;
  eng::Vec3 runway_;        // horizontal direction of the take-off run
  static constexpr int kLegs = 4;
  eng::Vec3 legs_[kLegs];   // the circuit's turning points: upwind, crosswind, downwind and base ends
  int leg_ = 0;
  PointFlight toPoint_;
  Landing landing_;
  int64_t takeOffStep_ = -1, circuitStep_ = -1, landedStep_ = -1;
};

}  // namespace autopilot
