#pragma once
// Registers the platform component types (JSInterface).
#include "engine/core/type_registry.h"

void register_platform_components(eng::TypeRegistry& registry);
