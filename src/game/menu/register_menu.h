#pragma once
// Registers the menu's component types: MenuControl, its binders, the static labels and the
// keyboard and pad navigation.
#include "engine/core/type_registry.h"

void register_menu_components(eng::TypeRegistry& registry);
