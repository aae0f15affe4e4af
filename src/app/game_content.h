#pragma once
// What the engine is told about the game's content before anything loads. The app does it at
// start-up, and so do the tests that load the game's assets, so both see the same content.
#include "engine/content/asset_library.h"

namespace app {

// Mission definitions are templates named "Missions/<name>", kept in assets/missions/.
inline constexpr char kMissionsPrefix[] = "Missions/";
inline constexpr char kMissionsFolder[] = "missions";

// Gives the library the game's template roots.
void add_template_roots(eng::AssetLibrary& library);

}  // namespace app
