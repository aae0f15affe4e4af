#pragma once
// What the engine is told about the game's content before anything loads: the template roots
// and the particle presets. The app does it at start-up, and so do the tests that load the
// game's assets, so both see the same content.
#include <vector>

#include "engine/content/asset_library.h"
#include "engine/content/validator.h"

namespace app {

// Mission definitions are templates named "Missions/<name>", kept in assets/missions/.
inline constexpr char kMissionsPrefix[] = "Missions/";
inline constexpr char kMissionsFolder[] = "missions";
// The particle presets effects start from: assets/particles/<preset>.json.
inline constexpr char kParticlePresetsFolder[] = "particles";

// Gives the library the game's template roots.
void add_template_roots(eng::AssetLibrary& library);
// Fills the engine's particle presets from the library; returns the files read.
size_t load_particle_presets(const eng::AssetLibrary& library, std::vector<eng::ContentError>& problems);

// What `propwash --validate` checks besides templates and scenes.
std::vector<eng::ContentCheck> content_checks();

// All of the above for a run, every problem logged with its file and key: call before loading
// a scene. False when any content failed (what did load is in place).
bool install_game_content(eng::AssetLibrary& library);

}  // namespace app
