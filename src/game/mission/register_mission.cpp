/*
 * Enters the mission's component types in the type registry, each under a string equal to its C++
 * class name.
 */
#include "game/mission/register_mission.h"

#include "game/mission/game_control.h"
#include "game/mission/mission.h"
#include "game/mission/top_bar.h"

void register_mission_components(eng::TypeRegistry& registry) {
  registry.add<GameControl>("GameControl");
  registry.add<Mission>("Mission");
  registry.add<Objectives>("Objectives");
  registry.add<SurvivalWaves>("SurvivalWaves");
  registry.add<TopBar>("TopBar");
}
