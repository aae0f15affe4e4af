/*
 * Flies an aircraft through a fixed sequence of phases, one fixed step at a time. Each step reads
 * attitude, speed and height, lets the current phase turn them into wanted bank, pitch and
 * throttle, and writes those as input overrides through fly or steer_ground. A phase hands over
 * through next when its goal is met; one that runs out of time goes straight to Done, so its
 * milestone in the log stays false. Damping and the turn count use the attitude kept from the step
 * before, which is why it is stored last.
 */
#include "flight_check_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/flight/airplane.h"

namespace flight_test {

namespace {

constexpr float kDeg = 57.29578f;
// A float, so that step counts divided by it keep their fraction: 130 steps are 2.6 s.
constexpr float kSteps = 50;          // fixed steps per second
constexpr float kCircuitHeight = 300;
constexpr float kGlide = 0.0524f;     // tan 3 degrees
constexpr float kKnots = 1.94f;

// The order matters: the values index kPhaseNames, fixed_update compares them as a range from
// Level to Final, and flight_check_test.cpp waits for Done as the number 10.
enum Phase { Settle, Roll, Climb, Level, Turn, Stall, Recover, Circuit, Final, Rollout, Done };
const char* const kPhaseNames[] = {"settle", "roll", "climb", "level", "turn", "stall", "recover",
                                   "circuit", "final", "rollout", "done"};

// Gives the short way round: a difference of 350 becomes -10. Both 180 and -180 are left as they
// are.
float wrap180(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

}  // namespace

// Bank is positive with the right wing down: a right vector with y -0.5 gives 30 degrees. The
// clamps keep a rounding error just past 1 from making asin return NaN.
FlightCheckPilot::Attitude FlightCheckPilot::attitude() const {
  const eng::Transform& t = plane->transform();
  eng::Vec3 f = t.forward(), r = t.right();
  return {std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDeg, std::asin(std::clamp(-r.y, -1.0f, 1.0f)) * kDeg,
          std::atan2(f.x, f.z) * kDeg};
}

// A seaplane counts as touching by height alone; for the others one grounded wheel is enough.
bool FlightCheckPilot::wheels_touch() const {
  if (seaplane) return plane->transform().position().y < 3.0f;
  for (const auto& w : plane->wCollider)
    if (w && w->is_grounded()) return true;
  return false;
}

float FlightCheckPilot::heading_to(eng::Vec3 target) const {
  eng::Vec3 p = plane->transform().position();
  return std::atan2(target.x - p.x, target.z - p.z) * kDeg;
}

// Towards the centre line and along it, northwards: an intercept of up to 45 degrees.
float FlightCheckPilot::centre_line_heading() const {
  // 100 m to the +x side gives a heading of -6 degrees; the 45 degree limit is reached 750 m out.
  float off = plane->transform().position().x - lane.x;
  return std::clamp(-0.06f * off, -45.0f, 45.0f);
}

// Takes effect on the next step: fixed_update holds Fire3 for that one step, counts down to 0 and
// releases it on the step after.
void FlightCheckPilot::press_gear() { gear_press_ = 1; }

void FlightCheckPilot::next(int phase_number) {
  log.phase = phase_number;
  log.last_phase_name = kPhaseNames[phase_number];
  phase_steps_ = 0;
}

// Stick and throttle towards a wanted bank and pitch, through the player's inputs.
void FlightCheckPilot::fly(float bank_cmd, float pitch_cmd, float throttle_cmd) {
  Attitude at = attitude();
  // Rates are degrees per step, not per second, so the damping gains depend on the step length.
  float bank_rate = at.bank - last_bank_;
  float pitch_rate = at.pitch - last_pitch_;
  float roll = std::clamp(0.035f * (bank_cmd - at.bank) - 0.25f * bank_rate, -1.0f, 1.0f);
  // In a bank the elevator turns the nose round as much as it raises it.
  float c = std::max(std::cos(at.bank / kDeg), 0.35f);
  // At 60 degrees of bank c is 0.5 and the pull doubles. The floor of 0.35 limits the gain to
  // under three times and avoids dividing by zero at 90 degrees.
  float pull = std::clamp((0.08f * (pitch_cmd - at.pitch) - 0.4f * pitch_rate) / c, -1.0f, 1.0f);
  eng::Input& in = eng::input();
  in.set_axis_override("Horizontal", roll);
  in.set_axis_override("Vertical", -pull);
  float th = plane->control.throttle;
  // The trigger moves the throttle rather than setting it: -1 opens, 1 closes. The 0.015 band
  // stops it hunting around the wanted value.
  in.set_axis_override("Trigger", th < throttle_cmd - 0.015f ? -1.0f : th > throttle_cmd + 0.015f ? 1.0f : 0.0f);
}

void FlightCheckPilot::steer_ground(float heading_cmd, float throttle_cmd, float vertical) {
  Attitude at = attitude();
  // Headings jump between 180 and -180, so the turn rate needs wrapping as well as the error.
  float steer = std::clamp(0.15f * wrap180(heading_cmd - at.heading) - 0.8f * wrap180(at.heading - last_heading_),
                           -1.0f, 1.0f);
  eng::Input& in = eng::input();
  in.set_axis_override("Horizontal", steer);
  in.set_axis_override("Vertical", vertical);
  float th = plane->control.throttle;
  in.set_axis_override("Trigger", th < throttle_cmd - 0.015f ? -1.0f : th > throttle_cmd + 0.015f ? 1.0f : 0.0f);
}

void FlightCheckPilot::fixed_update() {
  if (!plane || log.phase == Done) return;
  eng::Input& in = eng::input();
  in.set_button_override("Fire3", gear_press_ > 0);
  if (gear_press_ > 0) gear_press_ -= 1;
  log.steps += 1;
  phase_steps_ += 1;
  if (plane->isDead) {
    log.destroyed = true;
    next(Done);
    return;
  }
  const eng::Vec3 p = plane->transform().position();
  const eng::Vec3 v = plane->Body()->velocity();
  const float speed = plane->relativeSpeed.z;
  const float knots = speed * kKnots;
  const float vs = v.y;
  const Attitude at = attitude();
  const float clearance = plane->height;
  // Wanted climb or sink rate to a height, turned into a pitch: the flight path angle for it
  // plus the angle of attack the aircraft flies at now.
  auto pitch_for = [&](float target_height, float max_vs, float max_pitch) {
    // 50 m too low asks for 6 m/s. At 60 m/s, level with the nose 4 degrees up, that is 5.7 + 4 +
    // 7.2 = 16.9 degrees before the max_pitch limit.
    float vs_want = std::clamp(0.12f * (target_height - p.y), -max_vs, max_vs);
    float path = std::asin(std::clamp(vs / std::max(speed, 1.0f), -1.0f, 1.0f)) * kDeg;
    float want = std::asin(std::clamp(vs_want / std::max(speed, 1.0f), -0.5f, 0.5f)) * kDeg;
    return std::clamp(want + (at.pitch - path) + 1.2f * (vs_want - vs), -15.0f, max_pitch);
  };
  auto bank_to = [&](float heading_cmd, float max_bank) {
    return std::clamp(1.2f * wrap180(heading_cmd - at.heading), -max_bank, max_bank);
  };
  if (log.phase >= Level && log.phase < Final) log.min_height_after_takeoff = std::min(log.min_height_after_takeoff, clearance);

  switch (log.phase) {
    case Settle:
      steer_ground(0, 0, 0);
      if (phase_steps_ > 100) {
        roll_z_ = plane->transform().position().z;
        next(Roll);
      }
      break;
    case Roll: {
      if (speed < 10) {
        steer_ground(centre_line_heading() * 0.3f, 1, 0);
      } else {
        // Steering by the centre line on the ground; the pitch controller lifts the nose (or the
        // tail of a tail-dragger) as the controls begin to bite.
        steer_ground(centre_line_heading() * 0.3f, 1, 0);
        // Overwrites the neutral Vertical that steer_ground has just set, so it must come after
        // that call.
        float pull = std::clamp(0.08f * (9.0f - at.pitch) - 0.4f * (at.pitch - last_pitch_), -1.0f, 1.0f);
        in.set_axis_override("Vertical", -pull);
      }
      bool off = !wheels_touch() && (seaplane ? p.y > 4.0f : clearance > 3.0f);
      if (off && log.takeoff_knots == 0) {
        log.takeoff_knots = knots;
        log.takeoff_run_m = p.z - roll_z_;
      }
      // A bounce clears the figure, so the last lift-off is the one recorded; 0 means not yet off.
      if (!off) log.takeoff_knots = 0;
      if (off && clearance > 8.0f) {
        log.airborne = true;
        next(Climb);
      }
      if (phase_steps_ > 90 * kSteps) next(Done);
      break;
    }
    case Climb: {
      if (!seaplane && clearance > 20 && plane->gearState == 2 && gear_press_ == 0 && phase_steps_ > 10) press_gear();
      // The wanted pitch grows from 4 to 13 degrees over 180 steps, 3.6 s, instead of jumping.
      fly(bank_to(centre_line_heading() * 0.2f, 20), std::min(13.0f, 4.0f + phase_steps_ * 0.05f), 1);
      if (p.y >= 50 && climb_start_time_ < 0) climb_start_time_ = log.steps / kSteps;
      if (p.y >= kCircuitHeight) {
        log.reached_300 = true;
        log.climb_rate = (kCircuitHeight - 50) / (log.steps / kSteps - climb_start_time_);
        next(Level);
      }
      if (phase_steps_ > 150 * kSteps) next(Done);
      break;
    }
    case Level:
      fly(bank_to(0, 20), pitch_for(kCircuitHeight, 10, 15), 1);
      if (phase_steps_ >= 25 * kSteps) {
        log.top_knots = knots;
        turned_ = 0;
        next(Turn);
      }
      break;
    case Turn:
      fly(-60, pitch_for(kCircuitHeight, 10, 25), 1);
      // Summing wrapped steps keeps the count right across 180: from -179.5 to 179.5 adds -1, not
      // 359. A left turn counts down to -360.
      turned_ += wrap180(at.heading - last_heading_);
      if (turned_ <= -360) {
        log.turned_360 = true;
        log.turn_seconds = phase_steps_ / kSteps;
        next(Stall);
      }
      if (phase_steps_ > 120 * kSteps) next(Done);
      break;
    case Stall:
      // Engine idle, wings level, holding the height with the stick until it cannot.
      fly(bank_to(0, 20), pitch_for(kCircuitHeight, 10, 30), 0);
      // The sink must last 10 steps running, 0.2 s, so a brief dip is not taken for a stall.
      if (vs < -6 && phase_steps_ > 2 * kSteps) stall_sink_steps_ += 1;
      else stall_sink_steps_ = 0;
      if (stall_sink_steps_ >= 10) {
        log.stalled = true;
        log.stall_knots = knots;
        next(Recover);
      }
      if (phase_steps_ > 120 * kSteps) next(Done);
      break;
    case Recover:
      // Dives at full throttle up to 1.6 times the stall speed: after a stall at 60 knots, about
      // 49 m/s.
      if (speed < 1.6f * log.stall_knots / kKnots && phase_steps_ < 30 * kSteps) {
        fly(0, -12, 1);
      } else {
        fly(bank_to(0, 20), pitch_for(kCircuitHeight, 8, 13), 1);
        if (p.y > 200 && vs > 0) {
          log.recovered = true;
          waypoint_ = 0;
          next(Circuit);
        }
      }
      if (phase_steps_ > 120 * kSteps) next(Done);
      break;
    case Circuit: {
      // Downwind on the far side, then round onto the centre line well short of the touch-down.
      float side = seaplane ? 2000.0f : -2000.0f;
      eng::Vec3 w[2] = {{lane.x + side, kCircuitHeight, 0}, {lane.x + side, kCircuitHeight, lane.z - 5000}};
      eng::Vec3 target = w[waypoint_];
      fly(bank_to(heading_to(target), 35), pitch_for(kCircuitHeight, 6, 15), 0.8f);
      if (std::hypot(target.x - p.x, target.z - p.z) < 400) {
        // Leaves the phase as waypoint_ reaches 2, before it could index past the two entries of
        // w.
        if (++waypoint_ == 2) {
          log.on_final = true;
          if (!seaplane) press_gear();
          next(Final);
        }
      }
      if (phase_steps_ > 300 * kSteps) next(Done);
      break;
    }
    case Final: {
      // A 3-degree path to the touch-down point at 1.3 times the clean stall speed, then a flare.
      float approach = std::max(1.3f * log.stall_knots / kKnots, 30.0f);
      float rest = plane->GroundOffset.y;
      // 3000 m short of the touch-down point the path is 157 m above the resting height; beyond
      // that point it stays at the resting height.
      float glide = lane.y + rest + std::max(lane.z - p.z, 0.0f) * kGlide;
      float h = std::min(glide, kCircuitHeight);
      // Half throttle at the approach speed; 6.25 m/s too slow gives full, as much too fast gives
      // idle.
      float th = std::clamp(0.5f + 0.08f * (approach - speed), 0.0f, 1.0f);
      float heading = centre_line_heading();
      float bank = std::abs(wrap180(heading - at.heading)) > 60 ? bank_to(heading, 30) : bank_to(heading, 15);
      float pitch = pitch_for(h, 6, 12);
      if (clearance < rest + 8) {
        // Flare: hold a gentle sink and let the speed bleed off.
        th = clearance < rest + 3 ? 0.0f : th;
        float path = std::asin(std::clamp(vs / std::max(speed, 1.0f), -1.0f, 1.0f)) * kDeg;
        pitch = std::clamp((at.pitch - path) + std::asin(-1.2f / std::max(speed, 1.0f)) * kDeg + 1.2f * (-1.2f - vs),
                           -5.0f, 14.0f);
        bank = std::clamp(bank, -5.0f, 5.0f);
      }
      fly(bank, pitch, th);
      if (wheels_touch()) {
        log.touched_down = true;
        log.touchdown_knots = knots;
        touch_z_ = p.z;
        next(Rollout);
      }
      if (phase_steps_ > 300 * kSteps) next(Done);
      break;
    }
    case Rollout:
      steer_ground(centre_line_heading() * 0.3f, 0, 0);
      // Uses the body's whole velocity, so sideways drift also has to die out before it counts as
      // stopped.
      if (plane->Body()->velocity().magnitude() < (seaplane ? 1.0f : 0.5f)) {
        log.stopped = true;
        log.rollout_m = p.z - touch_z_;
        next(Done);
      }
      if (phase_steps_ > 120 * kSteps) next(Done);
      break;
    default:
      break;
  }
  // Stored after the switch: fly, steer_ground and Turn still need the previous step's values.
  last_bank_ = at.bank;
  last_pitch_ = at.pitch;
  last_heading_ = at.heading;
}

}  // namespace flight_test
