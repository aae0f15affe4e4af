#pragma once
// Registers the head-up display's component types and draws its sprites. Content that names
// them (the HUD templates) can load only after this.
#include "engine/core/type_registry.h"

void register_hud(eng::TypeRegistry& registry);
