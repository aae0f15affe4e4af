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
