/*
 * Enters the scenery component classes in the type registry the caller passes in, each under a
 * text name. No component is created here and nothing is kept between calls. A new component needs
 * its header among the includes above as well as its own line below.
 */
#include "game/scenery/register_scenery.h"

#include "game/scenery/airplane_view.h"
#include "game/scenery/anti_air_view.h"
#include "game/scenery/cable_view.h"
#include "game/scenery/clouds.h"
#include "game/scenery/damage_view.h"
#include "game/scenery/glow.h"
#include "game/scenery/ground_snap.h"
#include "game/scenery/object_transform.h"
#include "game/scenery/particle_sound.h"
#include "game/scenery/plane_shadow.h"
#include "game/scenery/propeller.h"
#include "game/scenery/radio_image.h"
#include "game/scenery/ripple.h"
#include "game/scenery/rotate.h"
#include "game/scenery/sea.h"
#include "game/scenery/ship_view.h"
#include "game/scenery/sky.h"
#include "game/scenery/target_view.h"
#include "game/scenery/tiresmoke.h"
#include "game/scenery/trees.h"
#include "game/scenery/uv_scroll.h"
#include "game/scenery/vehicle_view.h"
#include "game/scenery/weapon_views.h"

// The class is given twice, as a type and as text. The compiler checks the type, but a misspelt
// string would still build, so the two have to be kept in step by hand when a class is renamed.
void register_scenery_components(eng::TypeRegistry& registry) {
  registry.add<Sky>("Sky");
  registry.add<Propeller>("Propeller");
  registry.add<TargetView>("TargetView");
  // Derives from TargetView but has an entry of its own beside the base's.
  registry.add<AirplaneView>("AirplaneView");
  registry.add<AntiAirView>("AntiAirView");
  registry.add<DamageView>("DamageView");
  // Cloud and CloudPlane share one header, so includes and entries do not pair up one to one.
  registry.add<Cloud>("Cloud");
  registry.add<CloudPlane>("CloudPlane");
  registry.add<Trees>("Trees");
  registry.add<Sea>("Sea");
  registry.add<UVscroll>("UVscroll");
  registry.add<Ripple>("Ripple");
  registry.add<Glow>("Glow");
  registry.add<PlaneShadow>("PlaneShadow");
  registry.add<Tiresmoke>("Tiresmoke");
  registry.add<ParticleSound>("ParticleSound");
  registry.add<Rotate>("Rotate");
  registry.add<GroundSnap>("GroundSnap");
  registry.add<ObjectTransform>("ObjectTransform");
  registry.add<RadioImage>("RadioImage");
  registry.add<ShipView>("ShipView");
  registry.add<VehicleView>("VehicleView");
  registry.add<RocketView>("RocketView");
  registry.add<TorpedoView>("TorpedoView");
  registry.add<CableView>("CableView");
}
