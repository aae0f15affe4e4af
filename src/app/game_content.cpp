#include "app/game_content.h"

#include "engine/core/log.h"

namespace app {

void add_template_roots(eng::AssetLibrary& library) {
  std::string error;
  if (!library.add_template_root(kMissionsPrefix, kMissionsFolder, &error)) eng::log_error("{}", error);
}

}  // namespace app
