#pragma once
// A scripted test pilot for whole flights of one aircraft: it takes off from the airfield's
// runway (a seaplane from the sea lane), climbs to 300 m, measures a level run at full throttle,
// flies a 360-degree turn, stalls and recovers, flies a circuit and lands where it started.
//
// It flies the way the player does: each step it sets the player's named inputs
// ("Horizontal", "Vertical", "Trigger" for the throttle, "Fire3" for the gear) from what it
// sees of the aircraft, so the desktop scaling and smoothing of the stick, the throttle ramp and
// the gear requests all take part. It records the milestones and the figures of the flight.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

class Airplane;

namespace flight_test {

struct FlightLog {
  bool airborne = false;       // all wheels (or the hull) off the runway or water, 3 m up
  bool reached_300 = false;
  bool turned_360 = false;     // heading change of a full turn at 300 m
  bool stalled = false;        // with the engine idle it could no longer hold its height
  bool recovered = false;      // flying again after the stall, at 200 m or more
  bool on_final = false;
  bool touched_down = false;
  bool stopped = false;
  bool destroyed = false;
  float takeoff_knots = 0;     // when it left the ground
  float takeoff_run_m = 0;     // from brake release to leaving the ground
  float climb_rate = 0;        // m/s, mean from 50 to 300 m at full throttle
  float top_knots = 0;         // level at 300 m, full throttle, after 25 s
  float turn_seconds = 0;      // a level 360-degree turn at 60 degrees of bank
  float stall_knots = 0;       // gear up, engine idle
  float touchdown_knots = 0;
  float rollout_m = 0;         // from touch-down to standing still
  float min_height_after_takeoff = 1e9f;  // lowest clearance from 300 m up to the final
  int phase = 0;
  int steps = 0;
  std::string last_phase_name;
};

class FlightCheckPilot : public eng::Behaviour {
 public:
  Airplane* plane = nullptr;
  bool seaplane = false;
  eng::Vec3 lane{0, 0, 0};   // the runway's (or sea lane's) centre line x, its top y, its touch-down point z
  FlightLog log;

  void fixed_update() override;

 private:
  struct Attitude {
    float pitch, bank, heading;  // degrees; heading 0 along +z, 90 along +x
  };
  Attitude attitude() const;
  void fly(float bank_cmd, float pitch_cmd, float throttle_cmd);
  void steer_ground(float heading_cmd, float throttle_cmd, float vertical);
  float heading_to(eng::Vec3 target) const;
  float centre_line_heading() const;
  void press_gear();
  void next(int phase_number);
  bool wheels_touch() const;

  int phase_steps_ = 0;
  float last_bank_ = 0, last_pitch_ = 0, last_heading_ = 0;
  float turned_ = 0;
  int gear_press_ = 0;
  float climb_start_time_ = -1;
  float touch_z_ = 0;
  float roll_z_ = 0;
  int waypoint_ = 0;
  float stall_sink_steps_ = 0;
};

}  // namespace flight_test
