#pragma once
// What `propwash --validate` checks of the targets in every template and scene, besides what
// their fields say: a route (RouteMesh) has at least two points, a ship (TargetShip, WaveShip)
// has a Rigidbody on its own object to float and sail on, a bridge span has both its intact
// model and its wreck. Each problem names its file and the JSON path of the component or field.
// At run time such content still loads and flies (a ship without a body stays where it is, a
// one-point route is sailed to and circled); this is where it is caught.
#include <cstddef>
#include <vector>

#include "engine/content/asset_library.h"

// An eng::ContentCheck: reads the files itself and adds its problems. Returns 0: the files are
// counted where the validator loads them as templates and scenes.
size_t CheckTargetContent(eng::AssetLibrary& library, std::vector<eng::ContentError>& problems);
