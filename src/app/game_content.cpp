/*
 * Connects the game's own names, particle presets and key bindings to the engine. The same loaders
 * serve two paths: install_game_content runs them at start-up and logs what they collect, while
 * content_checks wraps them for validation, where the problems go back to the caller. Presets and
 * sounds land in registries the engine shares; bindings are returned.
 */
#include "app/game_content.h"

#include "app/mission_validation.h"

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/render/particle_presets.h"
#include "game/combat/targets/target_content_checks.h"
#include "game/sound/game_sounds.h"

namespace app {

void add_game_names(eng::AssetLibrary& library) {
  std::string error;
  if (!library.add_template_root(kMissionsPrefix, kMissionsFolder, &error)) eng::log_error("{}", error);
  register_game_sounds(eng::synth_registry());
}

size_t load_particle_presets(const eng::AssetLibrary& library, std::vector<eng::ContentError>& problems) {
  return eng::load_particle_presets(library, kParticlePresetsFolder, eng::particle_presets(), problems);
}

std::optional<eng::Bindings> load_default_bindings(const eng::AssetLibrary& library,
                                                   std::vector<eng::ContentError>& problems) {
  std::optional<eng::Json> doc = library.read_document(kDefaultBindingsFile, problems);
  if (!doc) return std::nullopt;
  eng::Bindings bindings;  // the engine binds nothing by itself: the file is the whole map
  std::string error;
  std::vector<std::string> skipped;
  // Two grades of failure: false drops the whole map and leaves no bindings, while skipped entries
  // are reported below and the rest is still returned.
  if (!eng::bindings_from_json(*doc, bindings, error, skipped)) {
    problems.push_back({kDefaultBindingsFile, "", error});
    return std::nullopt;
  }
  for (const std::string& s : skipped) problems.push_back({kDefaultBindingsFile, "", s});
  return bindings;
}

std::vector<eng::ContentCheck> content_checks() {
  return {
      [](eng::AssetLibrary& library, std::vector<eng::ContentError>& problems) {
        return load_particle_presets(library, problems);
      },
      [](eng::AssetLibrary& library, std::vector<eng::ContentError>& problems) -> size_t {
        // The bindings are dropped, as only the problems matter here. The count is 1 even when the
        // file fails.
        load_default_bindings(library, problems);
        return 1;
      },
      CheckTargetContent,
  };
}

std::vector<eng::ContentCheck> content_checks_after_loading() { return {mission_definitions_check()}; }

GameContent install_game_content(eng::AssetLibrary& library) {
  GameContent content;
  // Comes first because the files read later may use these names.
  add_game_names(library);
  std::vector<eng::ContentError> problems;
  load_particle_presets(library, problems);
  content.default_bindings = load_default_bindings(library, problems);
  for (const eng::ContentError& e : problems) eng::log_error("{}", e.to_string());
  // One skipped key binding is enough to make this false, though default_bindings is then still
  // filled.
  content.complete = problems.empty();
  return content;
}

}  // namespace app
