/*
 * Stores eight function pointers in the one table that pilotRoutines() hands out by reference, so
 * a repeated call just writes the same values again.
 */
#include "game/flight/ai/pilots.h"
#include "game/flight/pilot_routines.h"

namespace pilot {

void InstallPilotRoutines() {
  PilotRoutines& table = pilotRoutines();
  table.WPControl = &WPControl;
  table.WingmanControl = &WingmanControl;
  table.PatrolControl = &PatrolControl;
  table.ChaseControl = &ChaseControl;
  table.GroundAttackControl = &GroundAttackControl;
  table.TakeoffControl = &TakeoffControl;
  table.BombingControl = &BombingControl;
  table.BreakControl = &BreakControl;
}

}  // namespace pilot
