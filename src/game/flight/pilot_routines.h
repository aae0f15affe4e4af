#pragma once
// The seam between the flight step and the computer pilot. The flight step calls a routine by
// the aircraft's `ai_state` (and the player's control calls the bombing run and the patrol);
// the pilot code fills this table once at start-up. A routine that is not set does nothing, so
// the aircraft keeps its last commands.
class Airplane;

using PilotRoutine = void (*)(Airplane&);

struct PilotRoutines {
  PilotRoutine WPControl = nullptr;            // 0: follow the route
  PilotRoutine WingmanControl = nullptr;       // 1: fly in formation on `enemy`
  PilotRoutine PatrolControl = nullptr;        // 2: patrol the route
  PilotRoutine ChaseControl = nullptr;         // 3: dogfight `enemy`
  PilotRoutine GroundAttackControl = nullptr;  // 4: attack the targets in `waypoint`
  PilotRoutine TakeoffControl = nullptr;       // 5: wait, take off, climb
  PilotRoutine BombingControl = nullptr;       // 6: level bombing run
  PilotRoutine BreakControl = nullptr;         // 7: patrol, hold a manoeuvre, switch state
};

// The process-wide table.
PilotRoutines& pilotRoutines();
