#include "game/platform/register_platform.h"

#include "game/platform/js_interface.h"

void register_platform_components(eng::TypeRegistry& registry) { registry.add<JSInterface>("JSInterface"); }
