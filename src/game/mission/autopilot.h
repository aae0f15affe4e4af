#pragma once
// The headless runner's pilot for the player's aircraft (src/game/mission/autopilot/ holds its
// parts). Each fixed step it reads what the running objective asks (autopilot/task.h), flies
// it (a waypoint, an escort, a landing, a fight in the air or on the ground, waiting out the
// talking), keeps the aircraft alive over the task (autopilot/guard.h), and hands the player's
// control the stick, throttle lever and buttons that ask for it: the flight is flown through the
// same control path as a player's, and recorded for the replay the same way.
//
// The pilot only reads the flight: it keeps all its working state here, never on the aircraft,
// so a replay (flown without it) finds every aircraft as the live flight left it.
#include <cstdint>
#include <vector>

#include "game/flight/player_input.h"
#include "game/mission/autopilot/air_combat.h"
#include "game/mission/autopilot/free_flight.h"
#include "game/mission/autopilot/ground_attack.h"
#include "game/mission/autopilot/guard.h"
#include "game/mission/autopilot/landing.h"
#include "game/mission/autopilot/point_flight.h"
#include "game/mission/autopilot/self_defence.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/task.h"

class FlightRecord;
struct Objective;

class MissionAutopilot {
 public:
  // The player's input for the next fixed step of a live flight (all let go when there is no
  // live flight to fly).
  PlayerInput Step(const FlightRecord& record);

  // The routine of the last step: "off", "hands-off", "level", "waypoint", "extend", "escort",
  // "approach", "flare", "rollout", "go-around", "parked", "ground", "area", "strafe" (or the
  // other runs on the ground), or the dogfight's way of flying ("climb", "merge", "attack",
  // "defend", "extend").
  const char* routine() const { return routine_; }
  const autopilot::AirCombat& combat() const { return combat_; }
  const autopilot::GroundAttack& attack() const { return attack_; }
  // Free flight's take-off, circuit and landing (autopilot/free_flight.h).
  const autopilot::FreeFlightPlan& freeFlight() const { return freeFlight_; }

 private:
  using Wish = autopilot::Wish;
  // Looks again at the flight's aircraft and surroundings when an objective has started.
  void Survey(const FlightRecord& record);
  // The fight of a fight objective; false when it has nothing to fight.
  bool Fight(const autopilot::Own& own, const autopilot::Task& task, Wish& wish);
  // An escort: stay with the unit, fight the enemies that come at it.
  void Escort(const autopilot::Own& own, const eng::GameObject& unit, Wish& wish);
  // Whether an enemy on our tail is broken away from before the turn back from the area's edge.
  bool BreakFirst(const autopilot::Own& own, const autopilot::Task& task) const;
  // The clearance the pull-up keeps for this task.
  float Floor(const autopilot::Own& own, const autopilot::Task& task) const;
  // Whether to press a button this step: a press is let go for a step before the next.
  static bool Press(bool want, bool& held);

  autopilot::Surroundings around_;
  autopilot::Sides sides_;
  int surveyed_ = -1;  // the flight record's objectiveStarts at the last survey
  autopilot::Guard guard_;
  autopilot::AirCombat combat_;
  autopilot::GroundAttack attack_;
  autopilot::Landing landing_;
  autopilot::PointFlight toMarker_;
  autopilot::SelfDefence defence_;  // on the way to a waypoint
  autopilot::FreeFlightPlan freeFlight_;
  const Objective* landingObjective_ = nullptr;  // the landing the run's direction belongs to
  bool gearHeld_ = false;
  bool releaseHeld_ = false;
  const char* routine_ = "off";
};
