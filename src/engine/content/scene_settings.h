#pragma once
// A loaded scene's "settings" block (sky, fog, ambient light and the like), kept as raw JSON for
// the presentation layers, which know what the keys mean: scene.find_system<SceneSettings>().
#include "engine/core/scene.h"

namespace eng {

class SceneSettings final : public SceneSystem {
 public:
  explicit SceneSettings(Scene&) {}
  Json values = Json::object();
};

}  // namespace eng
