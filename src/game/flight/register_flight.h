#pragma once
// Registers the flight subsystem's component types (Airplane, TouchStick, FingerMove, VRCam).
#include "engine/core/type_registry.h"

void register_flight_components(eng::TypeRegistry& registry);
