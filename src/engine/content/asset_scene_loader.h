#pragma once
// Loads scenes/<Name>.json through the asset library: the file is parsed once into prototypes,
// and every load (the first, a retry, a replay) copies them into the live scene together, so
// references between top-level objects lead to the copies.
#include "engine/content/asset_library.h"
#include "engine/core/engine.h"

namespace eng {

class AssetSceneLoader final : public SceneLoader {
 public:
  explicit AssetSceneLoader(AssetLibrary& library) : library_(library) {}
  bool load(Scene& scene, const std::string& name, std::string& error) override;
  // Parses the scene (and the templates it needs) ahead of activation.
  bool prepare(const std::string& name, std::string& error) override;

 private:
  AssetLibrary& library_;
};

}  // namespace eng
