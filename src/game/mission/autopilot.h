#pragma once
// The headless runner's pilot for the player's aircraft: each fixed step it picks a routine
// from the running objective (a waypoint or landing: fly to the marker; a destroy, protect,
// boss or survival fight: chase the nearest live enemy with the computer pilot's dogfight, or
// dive on a ground target with the guns; anything else: fly level), works out the commands
// and feeds them to the named axes and buttons the player's own control reads. The flight is
// therefore flown through the same input path as a player's, and recorded for the replay.
#include <string>

#include "engine/math/vec.h"

class GameControl;
namespace eng {
class Input;
}

class MissionAutopilot {
 public:
  // Call before each fixed step of a live flight.
  void Step(GameControl& gc, eng::Input& input);

  std::string routine;  // the routine of the last step: "level", "waypoint", "chase", "strafe", "ground", "off"
};
