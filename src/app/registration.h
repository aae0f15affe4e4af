#pragma once
#include "engine/core/type_registry.h"

namespace app {
// Registers every component type of the engine and the game, in one explicit place.
void register_all_components(eng::TypeRegistry& registry);
}
