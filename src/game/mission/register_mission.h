#pragma once
// Registers the mission subsystem's component types (GameControl).
#include "engine/core/type_registry.h"

void register_mission_components(eng::TypeRegistry& registry);
