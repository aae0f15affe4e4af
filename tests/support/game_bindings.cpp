/*
 * Reads the default key map through the app's own loader. A partial load counts as a failure: any
 * reported problem throws, with the first one's text in the message.
 */
#include "support/game_bindings.h"

#include <stdexcept>

#include "app/game_content.h"

namespace game_content {

eng::Bindings default_bindings() {
  eng::AssetLibrary assets(PROPWASH_SOURCE_DIR "/assets");
  std::vector<eng::ContentError> problems;
  std::optional<eng::Bindings> bindings = app::load_default_bindings(assets, problems);
  if (!bindings || !problems.empty())
    throw std::runtime_error("the game's default bindings did not load: " +
                             (problems.empty() ? std::string("?") : problems[0].to_string()));
  return *bindings;
}

}  // namespace game_content
