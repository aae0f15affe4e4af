#pragma once
// Registers the scenery component types (Sky).
#include "engine/core/type_registry.h"

void register_scenery_components(eng::TypeRegistry& registry);
