/*
 * Adds the combat components to the type registry, pairing a class with the string it is
 * registered under. The string is written out separately, so renaming a class leaves its
 * registered name as it was.
 */
#include "game/combat/register_combat.h"

#include "game/combat/targets/damage.h"
#include "game/combat/targets/target.h"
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
}
