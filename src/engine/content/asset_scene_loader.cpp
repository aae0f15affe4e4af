#include "engine/content/asset_scene_loader.h"

#include "engine/content/scene_settings.h"

namespace eng {
namespace {

// One line per problem; a badly broken file is summarised after the first few.
std::string describe(const std::vector<ContentError>& errors) {
  constexpr size_t kShown = 8;
  std::string s;
  for (size_t i = 0; i < errors.size() && i < kShown; ++i) {
    if (i) s += '\n';
    s += errors[i].to_string();
  }
  if (errors.size() > kShown) s += "\n... and " + std::to_string(errors.size() - kShown) + " more";
  return s;
}

}  // namespace

bool AssetSceneLoader::prepare(const std::string& name, std::string& error) {
  std::vector<ContentError> errors;
  if (library_.load_scene(name, &errors)) return true;
  error = describe(errors);
  return false;
}

bool AssetSceneLoader::load(Scene& scene, const std::string& name, std::string& error) {
  std::vector<ContentError> errors;
  const AssetLibrary::SceneContent* content = library_.load_scene(name, &errors);
  if (!content) {
    error = describe(errors);
    return false;
  }
  // Settings first: behaviours that wake with the scene may read them.
  scene.system<SceneSettings>().values = content->settings;
  scene.instantiate_group(content->objects);
  return true;
}

}  // namespace eng
