#pragma once
// How the mission pilot moves the controls: what it wants in a step (Wish), the steering
// toward a point or along a direction, and the player's input that asks for it. The flight
// model takes roll and pitch commands of at most 0.5 (a negative pitch raises the nose); the
// assisted model rolls the wings back level by itself, so a bank is held against it.
#include "engine/math/vec.h"
#include "game/flight/player_input.h"
#include "game/mission/autopilot/sight.h"

namespace autopilot {

inline constexpr float kFullCommand = 0.5f;  // the flight model's limit on roll and pitch

// What the pilot wants of the aircraft this step.
struct Wish {
  float roll = 0;    // + right
  float pitch = 0;   // - raises the nose
  float rudder = 0;
  float throttle = 0.8f;  // 0..1
  bool guns = false;
  bool release = false;   // the secondary weapon
  bool gearDown = false;
};

// The computer pilots' waypoint steering: roll and pitch by the side and up parts of the
// direction to the point, with the given limits and gain.
void SteerToward(const Own& own, Wish& wish, eng::Vec3 point, float rollLimit = 0.3f, float pitchLimit = 0.2f,
                 float gain = 0.5f);

// Level flight on the present heading, or toward a heading (a unit horizontal direction),
// climbing or descending toward `altitude` (world y).
void FlyHeading(const Own& own, Wish& wish, eng::Vec3 heading, float altitude);

// Turns the nose onto the unit direction `d` with everything the aircraft has: rolls the lift
// toward it and pulls up to `pull` (at most kFullCommand); close to the nose it tracks finely,
// adding the commands that turn the nose at `turnRate` (rad/s, world axes: how fast `d` itself
// turns), which a tracker that only answers the error would always lag behind. `plane` gives
// the roll the self-levelling takes back and the rates the commands give. With `damping`, it
// asks for that share more of the turn rate the nose falls short of: the nose's turn lags the
// commands (the airframe's inertia, the pull of the path), and a tracker on a gun line that
// only answers the error overshoots and swings about it.
void Pursue(const Own& own, const Airplane& plane, Wish& wish, eng::Vec3 d, float pull = kFullCommand,
            eng::Vec3 turnRate = {}, float damping = 0);

// The player's input that asks for the wish: the stick where the player's control turns it
// into the commands, the throttle lever moved toward the wish (held at its stops when asked
// for 0 or 1), the gun and release buttons, and the gear button pressed when `gearPress`.
PlayerInput InputFor(const Airplane& plane, const Wish& wish, bool gearPress);

}  // namespace autopilot
