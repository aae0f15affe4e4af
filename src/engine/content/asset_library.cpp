/*
 * Serves content by name from the assets folder. Template and scene requests turn the name into a
 * checked file path, get an entry from the shared LibraryState inside a batch scope, and return
 * its content only when the entry is Done. Plain documents and folder listings bypass those
 * entries and read the disk on each call. The process-wide library pointer at the end is only
 * stored, not owned.
 */
#include "engine/content/asset_library.h"

#include <algorithm>

#include "engine/content/asset_names.h"
#include "engine/content/json_document.h"
#include "engine/content/library_state.h"

namespace eng {

AssetLibrary::AssetLibrary(std::filesystem::path assets) : state_(std::make_unique<LibraryState>(std::move(assets))) {}
// Defined here because the header only declares LibraryState, and unique_ptr needs the complete
// type to delete it.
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
    // A refused name replaces the caller's list with one error that has no file, and no entry is
    // requested for it.
    if (errors) *errors = {{"", "", message}};
    return nullptr;
  }
  LibraryEntry* e;
  {
    // The inner block closes the batch before the entry's errors and state are read, so keep those
    // reads outside it.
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
  // The result points into the library's own entry, so it must not be used after the library is
  // gone.
  return e->state == LibraryEntry::State::Done ? &e->content : nullptr;
}

std::optional<Json> AssetLibrary::read_document(std::string_view file, std::vector<ContentError>& errors) const {
  std::string message;
  // The check comes before the path is joined to the root, so a name with ".." never reaches the
  // file system.
  if (!check_asset_path(file, message)) {
    errors.push_back({std::string(file), "", message});
    return std::nullopt;
  }
  LoadContext ctx;
  ctx.file = std::string(file);
  std::optional<Json> doc = read_content_file(root() / ctx.file, ctx);
  // Appends, unlike the load functions, which overwrite the list; callers can gather the errors of
  // several files in one vector.
  errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
  return doc;
}

std::vector<std::string> AssetLibrary::json_files(std::string_view folder, std::vector<ContentError>& errors) const {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::string message;
  if (!check_asset_path(folder, message)) {
    errors.push_back({std::string(folder), "", message});
    return out;
  }
  std::error_code ec;
  const fs::path& assets = root();
  fs::path dir = assets / std::string(folder);
  if (!fs::is_directory(dir, ec)) return out;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // A separate code for each file, so one that cannot be examined is skipped without ending the
    // walk, which stops on ec.
    std::error_code file_ec;
    if (!it->is_regular_file(file_ec) || it->path().extension() != ".json") continue;
    out.push_back(it->path().lexically_relative(assets).generic_string());
  }
  // Files found before the failure are still returned, so callers must look at errors as well as
  // the list.
  if (ec) errors.push_back({std::string(folder), "", "cannot list the folder: " + ec.message()});
  // Sorted, so that reports compare between runs.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
AssetLibrary* g_library = nullptr;
}

AssetLibrary* asset_library() { return g_library; }
// Whoever installs a library must install null or another one before destroying it.
void set_asset_library(AssetLibrary* library) { g_library = library; }

}  // namespace eng
