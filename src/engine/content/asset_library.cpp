#include "engine/content/asset_library.h"

#include "engine/content/library_state.h"

namespace eng {

AssetLibrary::AssetLibrary(std::filesystem::path assets) : state_(std::make_unique<LibraryState>(std::move(assets))) {}
AssetLibrary::~AssetLibrary() = default;

const std::filesystem::path& AssetLibrary::root() const { return state_->root(); }
const Scene& AssetLibrary::store() const { return state_->store(); }
void AssetLibrary::set_log_errors(bool on) { state_->log_errors = on; }
const AssetNames& AssetLibrary::names() const { return state_->names; }

bool AssetLibrary::add_template_root(std::string_view prefix, std::string_view folder, std::string* error) {
  std::string message;
  if (state_->names.add_template_root(prefix, folder, message)) return true;
  if (error) *error = message;
  return false;
}

const GameObject* AssetLibrary::load_template(std::string_view name, std::vector<ContentError>* errors) {
  std::string file, message;
  if (!state_->names.template_file(name, file, message)) {
    if (errors) *errors = {{"", "", message}};
    return nullptr;
  }
  LibraryEntry* e;
  {
    LibraryState::BatchScope batch(*state_);
    e = &state_->template_entry(std::string(name), file, false);
  }
  if (errors) *errors = e->errors;
  return e->state == LibraryEntry::State::Done ? e->root : nullptr;
}

const AssetLibrary::SceneContent* AssetLibrary::load_scene(std::string_view name, std::vector<ContentError>* errors) {
  std::string file, message;
  if (!scene_file(name, file, message)) {
    if (errors) *errors = {{"", "", message}};
    return nullptr;
  }
  LibraryEntry* e;
  {
    LibraryState::BatchScope batch(*state_);
    e = &state_->scene_entry(std::string(name), file);
  }
  if (errors) *errors = e->errors;
  return e->state == LibraryEntry::State::Done ? &e->content : nullptr;
}

namespace {
AssetLibrary* g_library = nullptr;
}

AssetLibrary* asset_library() { return g_library; }
void set_asset_library(AssetLibrary* library) { g_library = library; }

}  // namespace eng
