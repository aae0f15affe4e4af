#pragma once
// The headless runner's pilot for the player's aircraft: each fixed step it picks a routine
// from the running objective (a waypoint: fly to the marker; a landing: approach along the
// landing marker's axis on a glide path, flare, roll out; a destroy, protect, boss or survival
// fight: chase the nearest live enemy with the computer pilot's dogfight, or dive on a ground
// target with the guns; on the ground with nothing to fly to: stand still; anything else: fly
// level), works out the commands and feeds them to
// the named axes and buttons the player's own control reads. The flight is therefore flown
// through the same input path as a player's, and recorded for the replay.
#include <string>

#include "engine/math/vec.h"

class Airplane;
class GameControl;
struct Objective;
namespace eng {
class GameObject;
class Input;
class Transform;
}

class MissionAutopilot {
 public:
  // Call before each fixed step of a live flight.
  void Step(GameControl& gc, eng::Input& input);

  // The routine of the last step: "level", "waypoint", "extend", "approach", "flare", "rollout",
  // "go-around", "parked", "chase", "strafe", "ground", "off".
  std::string routine;

 private:
  // The landing routine for a landing marker; sets the commands on the aircraft and returns
  // the wanted throttle and whether the gear should be down.
  float Land(Airplane& p, const eng::Transform& marker, float radius, bool& gearDown);
  void Gear(Airplane& p, bool down, eng::Input& input);
  // Steers at a point, flying on first when the point lies inside the turn.
  void FlyTo(Airplane& p, eng::Vec3 point);
  // The height above the ground the pull-up keeps: the computer pilots' 200 m, lower on the
  // way to a waypoint that lies lower and in a gun run on the ground target `foe`.
  static float Floor(const Airplane& p, const Objective* o, const eng::GameObject* foe);

  const Objective* landing_ = nullptr;  // the landing objective the direction below belongs to
  eng::Vec3 landingDir_;                // horizontal direction of the landing run
  bool goAround_ = false;
  bool extend_ = false;                 // flying on to come back at a marker
  bool gearHeld_ = false;               // the gear button was pressed last step
};
