#pragma once
// The start-up scenes and the menu as the game runs them, headless: the real scenes of the
// assets in an engine of their own, an in-memory store (or one handed over, for a second run
// on the same player's data), the interface laid out for a screen size, and a menu script to
// press the widgets by name.
#include <memory>
#include <string>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/math/vec.h"
#include "engine/storage/kv_store.h"

class MenuControl;

namespace menu_test {

struct World {
  // A fresh player's store, or `shared` (which must outlive the world).
  explicit World(eng::KeyValueStore* shared = nullptr, eng::Vec2 screen = {1280, 720});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Loads a scene and runs its first frame.
  void Open(const std::string& scene);
  // n frames of 0.02 s, the interface laid out and the pointer idle.
  void Frames(int n);
  // Runs a menu script (menu_script.h) to its end; empty, or the failed command's message.
  std::string Run(const std::string& script, int maxFrames = 20000);

  MenuControl& Menu();  // the scene's controller; fails the test without one
  eng::Scene& scene() { return engine.scene(); }

  std::unique_ptr<eng::KeyValueStore> own;
  eng::KeyValueStore* store;
  eng::Vec2 screen;
  eng::AssetSceneLoader loader;
  eng::Engine engine;
};

}  // namespace menu_test
