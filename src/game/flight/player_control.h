#pragma once
// The player's input as the aircraft's commands (Airplane::PlayerControl): named axes and
// buttons on a desktop; tilt or the on-screen stick, and the throttle slider, on phones and
// tablets. The pieces of arithmetic the phone path uses are here so they can be checked alone.
#include "engine/math/vec.h"

// How far the commands move with the desktop's stick: a full deflection asks for this much roll
// and pitch, and this much rudder. Pilots that fly through the player's controls (the headless
// autopilot) divide by them to find the stick position for a command.
inline constexpr float kStickGain = 0.7f;
inline constexpr float kRudderGain = 0.35f;

// The desktop's throttle keys step the throttle through marks, so that a tap always does
// something a player can see and a hold sweeps the range in under two seconds: a press moves
// it to the next mark in the key's direction, and held, it moves on one mark every
// kThrottleRepeatSteps once the key has been down kThrottleRepeatDelay steps. A notch of the
// mouse wheel moves it kThrottleNotch. (The pads' triggers keep the steady rate of the
// "Trigger" axis.)
inline constexpr float kThrottleMark = 0.1f;
inline constexpr int kThrottleRepeatDelay = 15;  // fixed steps: 0.3 s
inline constexpr int kThrottleRepeatSteps = 10;  // fixed steps: 0.2 s
inline constexpr float kThrottleNotch = 0.05f;

struct ThrottleKeys {
  int upHeld = -1;  // fixed steps the key has been down (0 on the step it goes down), -1 while up
  int downHeld = -1;
};

// The throttle after one step of the throttle keys and the wheel, clamped to 0..1. Both keys
// held move nothing.
float ThrottleFromKeys(float throttle, bool up, bool down, int notches, ThrottleKeys& keys);

struct ControlPlatform {
  // True on desktops (keys, pads, joysticks); false reads tilt or the on-screen stick and the
  // throttle slider as on a phone.
  static inline bool isDesktop = true;
};

// The tilt command from the device's gravity (in g, device axes) and the calibration (the
// gravity y and z taken as neutral): x rolls, y pitches, z is passed on.
eng::Vec3 TiltInput(eng::Vec3 gravity, eng::Vec2 calibrate);
// The phone's response curve, sign(s) |s|^1.4.
float ResponseCurve(float s);
