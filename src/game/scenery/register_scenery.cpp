#include "game/scenery/register_scenery.h"

#include "game/scenery/airplane_view.h"
#include "game/scenery/anti_air_view.h"
#include "game/scenery/damage_view.h"
#include "game/scenery/propeller.h"
#include "game/scenery/sky.h"
#include "game/scenery/target_view.h"

void register_scenery_components(eng::TypeRegistry& registry) {
  registry.add<Sky>("Sky");
  registry.add<Propeller>("Propeller");
  registry.add<TargetView>("TargetView");
  registry.add<AirplaneView>("AirplaneView");
  registry.add<AntiAirView>("AntiAirView");
  registry.add<DamageView>("DamageView");
}
