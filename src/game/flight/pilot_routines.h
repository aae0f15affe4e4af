#pragma once
// The seam between the flight step and the computer pilot. The flight step calls a routine by
// the aircraft's `ai_state` (and the player's control calls the bombing run and the patrol) with
// the aircraft and its command record; the pilot code fills this table once at start-up. A
// routine that is not set does nothing, so the aircraft keeps its last commands.
class Airplane;
struct PlaneControl;

// The computer pilot's routine by `Airplane::ai_state` (the stored numbers of content).
namespace AiState {
inline constexpr int FollowRoute = 0;
inline constexpr int Wingman = 1;
inline constexpr int Patrol = 2;
inline constexpr int Chase = 3;
inline constexpr int GroundAttack = 4;
inline constexpr int Takeoff = 5;
inline constexpr int BombingRun = 6;
inline constexpr int Break = 7;
}  // namespace AiState

using PilotRoutine = void (*)(Airplane& plane, PlaneControl& out);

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
