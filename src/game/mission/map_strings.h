#pragma once
// MAPSTRINGS: one group of mission resource names (loaded as "Missions/" + name). The
// controller's list holds the campaigns' missions (0-2, by mission index), the free-flight
// maps (3) and the survival maps (4), by map index, and the stick-control variants of the
// first two training missions (5).
#include <string>
#include <vector>

#include "engine/core/fields.h"

struct MAPSTRINGS {
  std::vector<std::string> names;

  static void declare_fields(eng::Fields<MAPSTRINGS>& f);
};
