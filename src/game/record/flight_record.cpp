/*
 * Picks the running objective by a checked index and keeps the bullet-hole opacities, which a hit
 * sets and later steps lower.
 */
#include "game/record/flight_record.h"

Objective* FlightRecord::CurrentObjective() {
  if (obj_index < 0 || static_cast<size_t>(obj_index) >= objectives.size()) return nullptr;
  return &objectives[static_cast<size_t>(obj_index)];
}

const Objective* FlightRecord::CurrentObjective() const {
  return const_cast<FlightRecord*>(this)->CurrentObjective();
}

void FlightRecord::InitBH(int index) {
  if (index < 0 || static_cast<size_t>(index) >= bulletHoles.size()) return;
  bulletHoles[static_cast<size_t>(index)] = 1;
}

void FlightRecord::UpdateBH() {
  for (float& a : bulletHoles) {
    // A hole set to 1 takes about 100 steps to fade; one at or below zero is left alone.
    if (a <= 0) continue;
    a -= 0.01f;
  }
}
