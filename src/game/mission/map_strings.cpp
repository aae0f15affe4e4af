/*
 * Registers the mission name list so the engine's field system can reach it.
 */
#include "game/mission/map_strings.h"

void MAPSTRINGS::declare_fields(eng::Fields<MAPSTRINGS>& f) {
  f.add("names", &MAPSTRINGS::names).doc("mission resource names under \"Missions/\"");
}
