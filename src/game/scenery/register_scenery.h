#pragma once
// Registers the scenery component types: the sky, the views of aircraft, targets and guns, and
// the small effects of the world (clouds, trees, sea, ripples, glows, shadows, ...).
#include "engine/core/type_registry.h"

void register_scenery_components(eng::TypeRegistry& registry);
