/*
 * Turns the player's speed, height and throttle into needle angles and printed readings. Each
 * frame, update goes from the flight record to the camera state and the aircraft, and stops after
 * hiding the panel unless the player camera is in cockpit view. Otherwise the Gauge functions
 * bound each value and map it to clockwise degrees, and Point and Write put the results on the
 * widgets that are set.
 */
#include "game/mission/hud/cockpit_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "game/flight/airplane.h"
#include "game/mission/hud/hud_view.h"

namespace Gauge {

float SpeedNeedle(int knots) {
  const float share = std::clamp(static_cast<float>(knots) / kSpeedFullKnots, 0.0f, 1.0f);
  return -0.5f * kSpeedSweep + share * kSpeedSweep;
}

// Negative heights become 0 before the remainder, because % keeps the sign and the needle would
// turn backwards. At 3250 ft the remainder is 250, a quarter turn of 90 degrees, while the short
// needle stands at 117.
float AltitudeNeedle(int feet) { return 360.0f * static_cast<float>(std::max(feet, 0) % 1000) / 1000.0f; }

float AltitudeShort(int feet) { return 360.0f * static_cast<float>(std::max(feet, 0) % 10000) / 10000.0f; }

float ThrottleNeedle(float throttle) {
  return -0.5f * kThrottleSweep + std::clamp(throttle, 0.0f, 1.0f) * kThrottleSweep;
}

}  // namespace Gauge

namespace {

// The interface turns counter-clockwise for a positive angle; the scales read clockwise.
void Point(eng::Transform* needle, float clockwiseDegrees) {
  if (needle) needle->set_local_rotation(eng::Quat::euler(0, 0, -clockwiseDegrees));
}

void Write(eng::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void CockpitPanel::declare_fields(eng::Fields<CockpitPanel>& f) {
  f.add("cockpit", &CockpitPanel::cockpit);
  f.add("speedNeedle", &CockpitPanel::speedNeedle);
  f.add("altNeedle", &CockpitPanel::altNeedle);
  f.add("altShort", &CockpitPanel::altShort);
  f.add("throttleNeedle", &CockpitPanel::throttleNeedle);
  f.add("speedValue", &CockpitPanel::speedValue);
  f.add("altValue", &CockpitPanel::altValue);
  f.add("throttleValue", &CockpitPanel::throttleValue);
}

void CockpitPanel::awake() {
  if (!GCtrl) GCtrl = scene().find_object_of_type<FlightRecord>(true);
}

void CockpitPanel::update() {
  const FlightRecord* record = GCtrl.get();
  const CameraState* cam = record ? record->GameCam.get() : nullptr;
  const Airplane* me = record ? record->player.get() : nullptr;
  // True only with both an aircraft and a camera, so the code after the early return may use me
  // unchecked.
  const bool shown = me && cam && cam->CameraMode == CamMode::Player && cam->UICamMode == CamView::Cockpit;
  hud::SetShown(cockpit.get(), shown);
  if (!shown) return;
  Point(speedNeedle.get(), Gauge::SpeedNeedle(me->knots));
  Point(altNeedle.get(), Gauge::AltitudeNeedle(me->feet));
  Point(altShort.get(), Gauge::AltitudeShort(me->feet));
  Point(throttleNeedle.get(), Gauge::ThrottleNeedle(me->control.throttle));
  Write(speedValue.get(), std::to_string(std::max(me->knots, 0)));
  Write(altValue.get(), std::to_string(std::max(me->feet, 0)));
  Write(throttleValue.get(), fmt::format("{}%", static_cast<int>(std::lround(std::clamp(me->control.throttle, 0.0f, 1.0f) * 100))));
}
