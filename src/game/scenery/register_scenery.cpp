#include "game/scenery/register_scenery.h"

#include "game/scenery/propeller.h"
#include "game/scenery/sky.h"

void register_scenery_components(eng::TypeRegistry& registry) {
  registry.add<Sky>("Sky");
  registry.add<Propeller>("Propeller");
}
