/*
 * Declares only `strength` as a content field for the secondary weapons; the owner `self` is not
 * one, so code must set it.
 */
#include "game/combat/weapons/secondary_weapons.h"

#include "game/combat/targets/target.h"

void Bomb::declare_fields(eng::Fields<Bomb>& f) { f.add("strength", &Bomb::strength); }
void Rocket::declare_fields(eng::Fields<Rocket>& f) { f.add("strength", &Rocket::strength); }
void Torpedo::declare_fields(eng::Fields<Torpedo>& f) { f.add("strength", &Torpedo::strength); }
