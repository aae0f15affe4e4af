#pragma once
// Registers the combat subsystem's component types: the target base and the weapons.
#include "engine/core/type_registry.h"

void register_combat_components(eng::TypeRegistry& registry);
