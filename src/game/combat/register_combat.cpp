/*
 * Puts the combat component classes into the caller's type registry, each under a string equal to
 * its class name. It creates no components itself.
 */
#include "game/combat/register_combat.h"

#include "game/combat/targets/bridge.h"
#include "game/combat/targets/cable.h"
#include "game/combat/targets/damage.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/combat/targets/route_mesh.h"
#include "game/combat/targets/target.h"
#include "game/combat/targets/target_ship.h"
#include "game/combat/weapons/anti_air.h"
#include "game/combat/weapons/anti_air_flak.h"
#include "game/combat/weapons/bullet.h"
#include "game/combat/weapons/destroy_after.h"
#include "game/combat/weapons/secondary_weapons.h"

void register_combat_components(eng::TypeRegistry& registry) {
  registry.add<Target>("Target");
  registry.add<Damage>("Damage");
  registry.add<Bullet>("Bullet");
  registry.add<AntiAir>("AntiAir");
  registry.add<AntiAirFlak>("AntiAirFlak");
  registry.add<Bomb>("Bomb");
  registry.add<Rocket>("Rocket");
  registry.add<Torpedo>("Torpedo");
  registry.add<DestroyAfter>("DestroyAfter");
  // Target content checks compare component types with the literal names RouteMesh, TargetShip,
  // WaveShip and Bridge, so a rename here has to be made there too.
  registry.add<RouteMesh>("RouteMesh");
  registry.add<TargetShip>("TargetShip");
  registry.add<WaveShip>("WaveShip");
  // GroundVehicle has pure virtual methods and cannot be created, so its concrete kinds are
  // registered instead.
  registry.add<Train>("Train");
  registry.add<Car>("Car");
  registry.add<Bridge>("Bridge");
  registry.add<Cable>("Cable");
}
