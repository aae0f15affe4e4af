#pragma once
// Device motion as phones report it, and its stand-ins on a desktop.
//
// Gravity is in g, in device axes: x to the right of the screen, y up the screen, z out of the
// screen. Flat on a table it reads about (0, 0, -1); held upright facing the player (0, -1, 0).
// The attitude is the device's rotation from lying flat, screen up, top pointing north, in the
// same right-handed axes (x east, y north, z up for the reference frame).
//
// A game pad's sensors count as a phone lying in the player's hands: the pad's top face is the
// screen and its far edge the top of the screen.
#include "engine/math/quat.h"

namespace eng {

// SDL's game-pad readings (m/s^2 and rad/s; x right, y out of the pad's face, z towards the
// player) in phone axes. The accelerometer measures the push that holds the pad up, so gravity
// is its opposite.
Vec3 gravity_from_pad_accel(const float data[3]);
Vec3 rate_from_pad_gyro(const float data[3]);
// The device's own accelerometer (SDL_SENSOR_ACCEL, m/s^2) already uses phone axes; gravity is
// again the opposite of the push it measures.
Vec3 gravity_from_device_accel(const float data[3]);

// A rotation about a unit axis by an angle in radians (the right-hand rule in right-handed axes).
Quat axis_rotation(Vec3 axis, float radians);
// Gravity in device axes for an attitude.
Vec3 gravity_of(Quat attitude);

// Tilt emulation: offset (-1..1 each; x right, y up) tilts a virtual phone held at its rest
// angle of 45 degrees between upright and flat (the game's default calibration): x rolls it up to
// 60 degrees to either side, y tips its top away (up) or towards the player (down) by up to 40.
struct TiltEmulation {
  float rest_deg = 45.0f;
  float max_roll_deg = 60.0f;
  float max_pitch_deg = 40.0f;
  Quat attitude(Vec2 offset) const;
  Vec3 gravity(Vec2 offset) const { return gravity_of(attitude(offset)); }
};

// Head-tracking emulation: the virtual phone is held upright looking north; x turns it up to 90
// degrees to either side, y looks up or down by up to 60.
struct LookEmulation {
  float max_yaw_deg = 90.0f;
  float max_pitch_deg = 60.0f;
  Quat attitude(Vec2 offset) const;
};

// Integrates a gyroscope into an attitude, pulled gently towards the accelerometer's idea of
// down so that the drift of a cheap sensor does not pile up (pitch and roll only).
class GyroIntegrator {
 public:
  void reset(Quat attitude = Quat::identity()) { q_ = attitude; started_ = true; }
  bool started() const { return started_; }
  // rate in rad/s (device axes); gravity the latest reading in g, or zero when there is none.
  void step(Vec3 rate, Vec3 gravity, float dt);
  Quat attitude() const { return q_; }

 private:
  Quat q_;
  bool started_ = false;
};

}  // namespace eng
