#include "game/mission/register_mission.h"

#include "game/mission/game_control.h"
#include "game/mission/mission.h"

void register_mission_components(eng::TypeRegistry& registry) {
  registry.add<GameControl>("GameControl");
  registry.add<Mission>("Mission");
  registry.add<Objectives>("Objectives");
  registry.add<SurvivalWaves>("SurvivalWaves");
}
