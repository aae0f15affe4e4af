#pragma once
// PlaneControl: the player's commands of one fixed step, as the flight step uses them: the unit
// of a replay. A flight is recorded one frame per step (up to Airplane::ReplayMax frames) and
// played back by flying the same mission again with these commands in place of the player.
#include "engine/math/vec.h"

struct PlaneControl {
  float throttle = 0;
  eng::Vec3 joystick;
  bool gearMove = false;
  bool gunOn = false;
  bool bombdrop = false;
  int sec_weapon = 0;

  bool operator==(const PlaneControl&) const = default;
};
