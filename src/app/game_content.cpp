#include "app/game_content.h"

#include "engine/core/log.h"
#include "engine/render/particle_presets.h"

namespace app {

void add_template_roots(eng::AssetLibrary& library) {
  std::string error;
  if (!library.add_template_root(kMissionsPrefix, kMissionsFolder, &error)) eng::log_error("{}", error);
}

size_t load_particle_presets(const eng::AssetLibrary& library, std::vector<eng::ContentError>& problems) {
  return eng::load_particle_presets(library, kParticlePresetsFolder, eng::particle_presets(), problems);
}

std::vector<eng::ContentCheck> content_checks() {
  return {[](eng::AssetLibrary& library, std::vector<eng::ContentError>& problems) {
    return load_particle_presets(library, problems);
  }};
}

bool install_game_content(eng::AssetLibrary& library) {
  add_template_roots(library);
  std::vector<eng::ContentError> problems;
  load_particle_presets(library, problems);
  for (const eng::ContentError& e : problems) eng::log_error("{}", e.to_string());
  return problems.empty();
}

}  // namespace app
