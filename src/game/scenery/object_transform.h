#pragma once
// ObjectTransform: moves its object every fixed step, either onto the player's aircraft (a
// cloud layer or a weather effect that travels with the player) or by a fixed step `mov`
// (clouds drifting on the wind). Scenery only: nothing it moves takes part in the flight.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class FlightRecord;

class ObjectTransform : public eng::Behaviour {
 public:
  eng::Ref<FlightRecord> GCtrl;  // the flight's record, found at start
  bool linkPlayer = false;
  eng::Vec3 mov;                 // metres per fixed step, in world axes
  eng::Vec3 rot;                 // kept for content; not read

  void fixed_update() override;
  static void declare_fields(eng::Fields<ObjectTransform>& f);

 protected:
  void start() override;
};
