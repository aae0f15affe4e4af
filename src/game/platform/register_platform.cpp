/*
 * Adds the bridge and the two store components to the type registry under fixed names.
 */
#include "game/platform/register_platform.h"

#include "game/platform/js_interface.h"
#include "game/platform/store_control.h"

void register_platform_components(eng::TypeRegistry& registry) {
  registry.add<JSInterface>("JSInterface");
  registry.add<StoreControl>("StoreControl");
  registry.add<Store>("Store");
}
