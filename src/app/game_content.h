#pragma once
// What the engine is told about the game's content before anything loads: the template roots,
// the synthesized sounds, the particle presets and the default key bindings. The app does it at
// start-up, and so do the tests that load the game's assets, so both see the same content.
#include <optional>
#include <vector>

#include "engine/content/asset_library.h"
#include "engine/content/validator.h"
#include "engine/input/bindings.h"

namespace app {

// Mission definitions are templates named "Missions/<name>", kept in assets/missions/.
inline constexpr char kMissionsPrefix[] = "Missions/";
inline constexpr char kMissionsFolder[] = "missions";
// The particle presets effects start from: assets/particles/<preset>.json.
inline constexpr char kParticlePresetsFolder[] = "particles";
// The game's default key map, in the form of the player's input.json.
inline constexpr char kDefaultBindingsFile[] = "input/bindings.json";

// The names content uses that come from the game's code, before any file is read: the library's
// template roots, and the game's sounds in the engine's synth registry ("synth/<name>" clips).
void add_game_names(eng::AssetLibrary& library);
// Fills the engine's particle presets from the library; returns the files read.
size_t load_particle_presets(const eng::AssetLibrary& library, std::vector<eng::ContentError>& problems);
// The game's default bindings; nothing when the file does not load. Entries it had to skip (a
// name that is no control, a third binding of a kind) are problems too, and the rest is used.
std::optional<eng::Bindings> load_default_bindings(const eng::AssetLibrary& library,
                                                   std::vector<eng::ContentError>& problems);

// What `propwash --validate` checks besides templates and scenes (after add_game_names): before
// them, and once they have all loaded (the rules of the game's mission definitions).
std::vector<eng::ContentCheck> content_checks();
std::vector<eng::ContentCheck> content_checks_after_loading();

struct GameContent {
  std::optional<eng::Bindings> default_bindings;  // nothing when their file did not load
  bool complete = false;                          // everything loaded without a problem
};
// All of the above for a run, every problem logged with its file and key: call before loading
// a scene. What failed is left out; what did load is in place.
GameContent install_game_content(eng::AssetLibrary& library);

}  // namespace app
