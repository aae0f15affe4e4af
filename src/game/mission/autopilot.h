#pragma once
// The headless runner's pilot for the player's aircraft: each fixed step it picks a routine
// from the running objective (a waypoint: fly to the marker; a landing: approach along the
// landing marker's axis on a glide path, flare, roll out; a destroy, protect, boss or survival
// fight: chase the nearest live enemy with the computer pilot's dogfight, or dive on a ground
// target with the guns; on the ground with nothing to fly to: stand still; anything else: fly
// level), works out the commands it wants in a working copy of the aircraft's command record,
// and hands the player's control the stick, throttle lever and buttons that give them. The
// flight is therefore flown through the same control path as a player's, and recorded for the
// replay the same way.
#include <optional>
#include <string>

#include "engine/math/vec.h"
#include "game/flight/plane_control.h"
#include "game/flight/player_input.h"

class Airplane;
class GameControl;
struct Objective;
namespace eng {
class GameObject;
class Transform;
}

class MissionAutopilot {
 public:
  // The player's input for the next fixed step of a live flight (all let go when there is no
  // live flight to fly).
  PlayerInput Step(GameControl& gc);

  // The routine of the last step: "level", "waypoint", "extend", "approach", "flare", "rollout",
  // "go-around", "parked", "chase", "strafe", "ground", "off".
  std::string routine;

  // The computer pilot's working fields (what its routines keep on an aircraft besides the
  // commands, ai_state and enemy). The autopilot's routines use them on the player's aircraft
  // for the step and keep them here between steps: the aircraft keeps its own, so a replay,
  // flown without the autopilot, finds the aircraft as the live flight left it.
  struct PilotFields {
    int sub_state = 0, evadeCount = 0;
    float mag = 0, levelDot = 0;
    eng::Vec3 wpv;
  };

 private:
  // The landing routine for a landing marker; sets the commands in `wish` and returns the
  // wanted throttle and whether the gear should be down.
  float Land(Airplane& p, PlaneControl& wish, const eng::Transform& marker, float radius, bool& gearDown);
  // Whether to press the gear button this step (a press is let go for a step before the next).
  bool Gear(const Airplane& p, bool down);
  // Steers at a point, flying on first when the point lies inside the turn.
  void FlyTo(Airplane& p, PlaneControl& wish, eng::Vec3 point);
  // The height above the ground the pull-up keeps: the computer pilots' 200 m, lower on the
  // way to a waypoint that lies lower and in a gun run on the ground target `foe`.
  static float Floor(const Airplane& p, const Objective* o, const eng::GameObject* foe);

  std::optional<PilotFields> pilotFields_;  // taken from the aircraft at the first step flown

  const Objective* landing_ = nullptr;  // the landing objective the direction below belongs to
  eng::Vec3 landingDir_;                // horizontal direction of the landing run
  bool goAround_ = false;
  bool extend_ = false;                 // flying on to come back at a marker
  bool gearHeld_ = false;               // the gear button was pressed last step
};
