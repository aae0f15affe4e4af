#pragma once
// The game's physics layers and collision matrix, in one place.
//
//   0  hulls of aircraft, ships, vehicles and buildings (the default layer)
//   2  retracted wheels: touch nothing, so a wheel object moved here lifts off the ground
//   4  water (the sea's surface collider, tagged "water"): found by rays, touches no body, since
//      seaplanes float by their own forces and aircraft that sink below y = 1 are ditched
//   9  ground (terrain, runways)
//  10  extended wheels: their rays stand on ground and hulls (decks), never on water
//  11  weapons: the trigger volumes of torpedoes, bomb and rocket bursts; they meet hulls,
//      water and ground (a torpedo finds the sea by touching it), and nothing else
//  12  structures: fixed supports such as bridge piers and abutments; hulls crash into them
//      and weapons strike them, but the ground (a fallen bridge span) passes them
//
// Rays choose their layers themselves (masks below); the matrix only decides contacts, triggers
// and wheel rays.
#include <cstdint>

#include "engine/physics/physics_settings.h"

namespace Layers {
inline constexpr int Hull = 0;
inline constexpr int RetractedWheels = 2;
inline constexpr int Water = 4;
inline constexpr int Ground = 9;
inline constexpr int ExtendedWheels = 10;
inline constexpr int Weapons = 11;
inline constexpr int Structure = 12;

inline constexpr uint32_t Clearance = eng::layer_mask({Water, Ground});                        // 528
inline constexpr uint32_t BulletMask = eng::layer_mask({Hull, Water, Ground, ExtendedWheels});  // 1553
inline constexpr uint32_t WeaponMask = eng::layer_mask({Water, Ground, ExtendedWheels});        // 1552
static_assert(Clearance == 528 && BulletMask == 1553 && WeaponMask == 1552);

// Sets the matrix the game needs; the app calls it once at start-up (tests too).
inline void ConfigureGamePhysics(eng::PhysicsSettings& s = eng::PhysicsSettings::global()) {
  for (int other = 0; other < eng::kPhysicsLayerCount; ++other) {
    s.set_layer_collision(RetractedWheels, other, false);
    s.set_layer_collision(Water, other, false);
    s.set_layer_collision(ExtendedWheels, other, other == Hull || other == Ground);
  }
  // After the rows above, which would otherwise part water from the weapons again.
  for (int other = 0; other < eng::kPhysicsLayerCount; ++other) {
    s.set_layer_collision(Weapons, other, other == Hull || other == Water || other == Ground || other == Structure);
    s.set_layer_collision(Structure, other, other == Hull || other == Weapons);
  }
}
}  // namespace Layers
