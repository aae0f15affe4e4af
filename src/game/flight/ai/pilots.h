#pragma once
// The computer pilots. A computer-flown aircraft runs one routine per fixed step, chosen by its
// `ai_state`, before its force step. Each routine writes the same commands a human pilot would
// (`throttle`, `joystick`, `gunOn`, `bombdrop`, `gearMove`) and may switch `ai_state`; nothing
// is planned beyond the current step.
//
//   0 WPControl            follow the route; the waypoints' scale carries speed and gear orders
//   1 WingmanControl       keep station 50 m left of and 50 m behind `enemy` (the leader)
//   2 PatrolControl        patrol the route; friendly aircraft hunt the objective's enemies
//   3 ChaseControl         dogfight `enemy`
//   4 GroundAttackControl  gun runs on the targets listed in `waypoint`
//   5 TakeoffControl       wait `takeoffDelay` steps, take off, climb past 200 m
//   6 BombingControl       level bombing run of 150 steps
//   7 BreakControl         patrol for `takeoffDelay` steps, hold `breakVector`, take `next_state`
//
// The routines see other aircraft only through `Target::isDead`, `Airplane::grounded`, their
// body's velocity, their tag ("AirR" hostile, "AirG" friendly) and the mission controller's
// player and current objective.
#include "game/flight/plane_control.h"

class Airplane;

namespace pilot {

void WPControl(Airplane& plane, PlaneControl& out);
void WingmanControl(Airplane& plane, PlaneControl& out);
void PatrolControl(Airplane& plane, PlaneControl& out);
void ChaseControl(Airplane& plane, PlaneControl& out);
void GroundAttackControl(Airplane& plane, PlaneControl& out);
void TakeoffControl(Airplane& plane, PlaneControl& out);
void BombingControl(Airplane& plane, PlaneControl& out);
void BreakControl(Airplane& plane, PlaneControl& out);

// Plugs the routines above into the flight step's table. Call once at start-up, next to the
// registration of the flight components; calling it again changes nothing.
void InstallPilotRoutines();

}  // namespace pilot
