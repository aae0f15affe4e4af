#pragma once
// PlaneControl: the commands of an aircraft for one fixed step. Every pilot writes this one
// record (the player's control, the replay, the computer pilots, the headless autopilot, the
// flight panel's buttons) and the flight step reads it. It is also the unit of a replay: the
// player's flight is recorded one record per step (up to Airplane::ReplayMax) and played back
// by flying the same mission again with the stored records in place of the player.
#include "engine/math/vec.h"

struct PlaneControl {
  float throttle = 0;   // 0..1
  eng::Vec3 joystick;   // x roll (+ right), y pitch (- raises the nose), z yaw
  bool gearMove = false;  // a gear toggle asked for in this step
  bool gunOn = false;     // the guns fire in this step
  bool bombdrop = false;  // a release of the secondary weapon asked for in this step
  int sec_weapon = 0;     // the selected secondary weapon (SecWeapon)

  bool operator==(const PlaneControl&) const = default;
};
