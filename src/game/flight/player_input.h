#pragma once
// PlayerInput: what the player's hands and devices say in one fixed step, as the player's
// control reads it: the named axes and buttons of a desktop (keys, pads, joysticks) and the
// device's gravity for tilt steering. The flight step never reads a device itself; it asks the
// installed reader, so that it runs headless and a pilot can fly through the player's controls.
// The on-screen stick and throttle slider of phones come through the flight record instead.
#include <functional>

#include "engine/math/vec.h"

struct PlayerInput {
  float horizontal = 0;  // roll, -1..1 (+ right)
  float vertical = 0;    // pitch, -1..1 (negative raises the nose)
  float rudder = 0;      // yaw, -1..1
  float trigger = 0;     // held below -0.5 opens the throttle, above 0.5 closes it (pad triggers)
  bool throttleUp = false;    // the throttle keys: a press moves one mark, a hold repeats
  bool throttleDown = false;
  int throttleNotches = 0;    // wheel turns since the last step, + opens
  bool fire1 = false;    // guns
  bool fire2 = false;    // secondary weapon
  bool fire3 = false;    // landing gear
  bool jump = false;     // camera
  eng::Vec3 acceleration;  // gravity in g in the device's axes

  bool operator==(const PlayerInput&) const = default;
};

using PlayerInputReader = std::function<PlayerInput()>;

// The reader the player's control asks every step (the app installs the devices'); without one
// the controls read as let go.
PlayerInputReader& playerInputReader();
