#pragma once
// The game's content, read from the assets folder on demand and kept:
//
//   load_template("planes/fighter")  templates/planes/fighter.json
//   load_template("Levels/l01")      levels/l01.json, once the app added the root "Levels/" -> levels
//   load_scene("Mission")            scenes/Mission.json
//
// A template is parsed once into a prototype that lives in the library's template store (a
// Scene whose objects never run); the game copies prototypes with Scene::instantiate. A file
// with any error fails as a whole and alone (with the files that need it), is reported with
// every error it has, and is not tried again. Loading never throws. See docs/content.md.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace eng {

class AssetNames;
class LibraryState;

class AssetLibrary {
 public:
  explicit AssetLibrary(std::filesystem::path assets);
  ~AssetLibrary();
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  const std::filesystem::path& root() const;

  // Adds a named template root (asset_names.h): names starting with `prefix` are templates in
  // `folder`. Call before loading anything; false with the reason when refused.
  bool add_template_root(std::string_view prefix, std::string_view folder, std::string* error = nullptr);
  const AssetNames& names() const;

  // The prototype of a template (under templates/ or a template root); null when it does not
  // load, with the reasons in *errors (also on later calls). Copy it; never change it.
  const GameObject* load_template(std::string_view name, std::vector<ContentError>* errors = nullptr);

  struct SceneContent {
    std::vector<const GameObject*> objects;  // the top-level prototypes, in file order
    Json settings = Json::object();          // the file's "settings" block, for the presentation layers
  };
  // A scene's prototypes (kept, so reloading a scene for a retry parses nothing).
  const SceneContent* load_scene(std::string_view name, std::vector<ContentError>* errors = nullptr);

  // Content that is neither a template nor a scene (particle presets, default key bindings),
  // read with the same rules: `file` is a checked path relative to the assets folder
  // ("input/bindings.json"), comments are allowed, a key given twice is an error. Nothing on
  // failure, with every reason added to errors (each naming the file). Not kept: read it once.
  std::optional<Json> read_document(std::string_view file, std::vector<ContentError>& errors) const;
  // The .json files under a folder of the assets folder (recursively), as '/'-separated paths
  // relative to it, sorted; none for a missing folder. A folder that cannot be listed is an error.
  std::vector<std::string> json_files(std::string_view folder, std::vector<ContentError>& errors) const;

  // Failures go to the log by default; the validator reports them itself.
  void set_log_errors(bool on);

  const Scene& store() const;

 private:
  std::unique_ptr<LibraryState> state_;
};

// The library the game spawns its resources from (mission definitions, effects). The app
// installs it at start-up; null until then.
AssetLibrary* asset_library();
void set_asset_library(AssetLibrary* library);

}  // namespace eng
