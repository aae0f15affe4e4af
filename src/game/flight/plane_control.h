#pragma once
// PlaneControl: the commands of an aircraft for one fixed step. Every pilot writes this one
// record (the player's control, the replay, the computer pilots, the headless autopilot, the
// flight panel's buttons) and the flight step reads it. It is also the unit of a replay: the
// player's flight is recorded one record per step (up to Airplane::ReplayMax) and played back
// by flying the same mission again with the stored records in place of the player.
#include "engine/math/vec.h"

// The secondary weapon an aircraft has selected (PlaneControl::sec_weapon). The player picks
// 0 to 4; the computer pilots use 5 and 6 as orders.
namespace SecWeapon {
inline constexpr int GunsOnly = 0;    // no secondary weapon
inline constexpr int Rockets = 1;
inline constexpr int Torpedo = 2;
inline constexpr int Bomb = 3;
inline constexpr int Unarmed = 4;     // no weapons at all: the guns stay silent too
inline constexpr int BombingRun = 5;  // a bomber's run: a bomb every tenth step
inline constexpr int FliesRoute = 6;  // after take-off, fly the route instead of hunting
}  // namespace SecWeapon

struct PlaneControl {
  float throttle = 0;   // 0..1
  eng::Vec3 joystick;   // x roll (+ right), y pitch (- raises the nose), z yaw
  bool gearMove = false;  // a gear toggle asked for in this step
  bool gunOn = false;     // the guns fire in this step
  bool bombdrop = false;  // a release of the secondary weapon asked for in this step
  int sec_weapon = SecWeapon::GunsOnly;  // the selected secondary weapon

  bool operator==(const PlaneControl&) const = default;
};
