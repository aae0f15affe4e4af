#pragma once
// Staying with a unit the pilot escorts or protects: an aircraft is flown on station off its
// right wing, a little behind and above it, at its speed; a ship or a vehicle is circled at a
// safe height over it. And which enemies count as coming at it: those near it or near us.
#include <vector>

#include "engine/core/game_object.h"
#include "game/mission/autopilot/sight.h"
#include "game/mission/autopilot/steering.h"

namespace autopilot {

void FlyEscort(const Own& own, const eng::GameObject& unit, const Surroundings& around, Wish& wish);

// The enemies among `enemies` that are near one of the `units` or near us: the ones to fight
// while escorting.
std::vector<const Airplane*> ThreatsTo(const Own& own, const std::vector<const eng::GameObject*>& units,
                                       const std::vector<const Airplane*>& enemies);

// Of `units`, the one the enemies are nearest to (the first without enemies).
const eng::GameObject* MostThreatened(const std::vector<const eng::GameObject*>& units,
                                      const std::vector<const Airplane*>& enemies);

}  // namespace autopilot
