/*
 * Adds GameControl to the given registry under the name "GameControl".
 */
#include "game/mission/register_mission.h"

#include "game/mission/game_control.h"

void register_mission_components(eng::TypeRegistry& registry) { registry.add<GameControl>("GameControl"); }
