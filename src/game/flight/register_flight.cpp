#include "game/flight/register_flight.h"

#include "game/flight/airplane.h"
#include "game/flight/finger_move.h"
#include "game/flight/propeller.h"
#include "game/flight/touch_stick.h"
#include "game/flight/vr_cam.h"

void register_flight_components(eng::TypeRegistry& registry) {
  registry.add<Airplane>("Airplane");
  registry.add<TouchStick>("TouchStick");
  registry.add<FingerMove>("FingerMove");
  registry.add<VRCam>("VRCam");
  registry.add<Propeller>("Propeller");
}
