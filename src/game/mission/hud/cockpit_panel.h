#pragma once
// CockpitPanel: the cockpit around the pilot's eye, a presenter over the flight record and the
// player's aircraft. While the camera shows the cockpit view it shows the canopy's frame and the
// dashboard, and moves the needles of three instruments once per rendered frame: the airspeed
// indicator, the altimeter (long needle a turn per 1000 ft, short needle a turn per 10000 ft)
// and the throttle gauge, each with its reading beneath.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "game/record/flight_record.h"

// Needle angles in degrees clockwise from straight up, for the instruments' scales.
namespace Gauge {
inline constexpr float kSpeedFullKnots = 400;  // the airspeed scale's end
inline constexpr float kSpeedSweep = 300;      // degrees from its zero to its end, centred on up
inline constexpr float kThrottleSweep = 240;
float SpeedNeedle(int knots);
float AltitudeNeedle(int feet);  // the long needle
float AltitudeShort(int feet);   // the short one
float ThrottleNeedle(float throttle);
}  // namespace Gauge

class CockpitPanel : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;  // the flight's record, found when created
  eng::Ref<eng::GameObject> cockpit;  // frame, dashboard and instruments
  eng::Ref<eng::Transform> speedNeedle;
  eng::Ref<eng::Transform> altNeedle;
  eng::Ref<eng::Transform> altShort;
  eng::Ref<eng::Transform> throttleNeedle;
  eng::Ref<eng::Text> speedValue;
  eng::Ref<eng::Text> altValue;
  eng::Ref<eng::Text> throttleValue;

  void update() override;
  static void declare_fields(eng::Fields<CockpitPanel>& f);

 protected:
  void awake() override;
};
