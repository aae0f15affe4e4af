#include "game/scenery/register_scenery.h"

#include "game/scenery/airplane_view.h"
#include "game/scenery/anti_air_view.h"
#include "game/scenery/cable_view.h"
#include "game/scenery/damage_view.h"
#include "game/scenery/propeller.h"
#include "game/scenery/ship_view.h"
#include "game/scenery/sky.h"
#include "game/scenery/target_view.h"
#include "game/scenery/vehicle_view.h"
#include "game/scenery/weapon_views.h"

void register_scenery_components(eng::TypeRegistry& registry) {
  registry.add<Sky>("Sky");
  registry.add<Propeller>("Propeller");
  registry.add<TargetView>("TargetView");
  registry.add<AirplaneView>("AirplaneView");
  registry.add<AntiAirView>("AntiAirView");
  registry.add<DamageView>("DamageView");
  registry.add<ShipView>("ShipView");
  registry.add<VehicleView>("VehicleView");
  registry.add<RocketView>("RocketView");
  registry.add<TorpedoView>("TorpedoView");
  registry.add<CableView>("CableView");
}
