/*
 * Makes the aircraft component known to the registry under its name.
 */
#include "game/flight/register_flight.h"

#include "game/flight/airplane.h"

void register_flight_components(eng::TypeRegistry& registry) { registry.add<Airplane>("Airplane"); }
