#pragma once
// Registers the start-up screens' and publisher hooks' component types.
#include "engine/core/type_registry.h"

void register_startup_components(eng::TypeRegistry& registry);
