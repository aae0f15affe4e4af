#pragma once
// The asset library's inside: one entry per content file, the files being built right now (to
// find templates that would contain themselves), and the batch of files one outside call loaded
// (a file fails together with every file that copied or named it, decided when the call ends).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_library.h"
#include "engine/content/asset_names.h"
#include "engine/content/template_provider.h"

namespace eng {

struct LibraryEntry {
  enum class State { Building, Resolving, Done, Failed };
  struct Dep {
    LibraryEntry* entry;
    std::string where;
  };
  std::string file;  // relative to the assets folder
  std::string name;  // template or scene name
  bool is_scene = false;
  State state = State::Building;
  GameObject* root = nullptr;
  // A template that names itself gets a second prototype, and each refers to the other, so a
  // copy's reference always leads to a prototype and never to the copy itself.
  GameObject* twin = nullptr;
  std::vector<GameObject*> objects;  // a scene's top-level objects
  AssetLibrary::SceneContent content;
  std::vector<ContentError> errors;
  std::vector<Dep> deps;  // templates this file copies or refers to
};

class LibraryState final : public TemplateProvider {
 public:
  explicit LibraryState(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  Scene& store() { return store_; }
  const Scene& store() const { return store_; }
  bool log_errors = true;
  AssetNames names;

  // Finds or builds the entry of a file. Call inside a BatchScope.
  LibraryEntry& template_entry(const std::string& name, const std::string& file, bool by_instance);
  LibraryEntry& scene_entry(const std::string& name, const std::string& file);

  // One outside call: the outermost scope settles the batch when it ends.
  class BatchScope {
   public:
    explicit BatchScope(LibraryState& s) : s_(s) { ++s_.batch_depth_; }
    ~BatchScope() {
      if (--s_.batch_depth_ == 0) s_.finish_batch();
    }

   private:
    LibraryState& s_;
  };

  const GameObject* instance_source(const std::string& name, const std::string& where, std::string& message) override;
  GameObject* reference_target(const std::string& name, const std::string& where, std::string& message) override;

 private:
  struct Building {
    LibraryEntry* entry;
    bool by_instance;  // pushed to be copied into the file below it (not only named by it)
  };
  LibraryEntry& new_entry(const std::string& name, const std::string& file, bool is_scene);
  void build_template(LibraryEntry& e);
  void build_twin(LibraryEntry& e, const Json& doc, std::vector<RefFixup>& self_refs, LoadContext& ctx);
  void build_scene(LibraryEntry& e);
  void finish_batch();
  void discard_objects(LibraryEntry& e);
  size_t stack_position(const LibraryEntry* e) const;
  std::string chain_from(size_t position) const;
  bool copied_into(size_t position) const;
  LibraryEntry* find_or_load(const std::string& name, bool by_instance, std::string& message);
  // What a file being built asks for: {"instance": name} copies it, {"template": name} names it.
  enum class Use { Copy, Name };
  // The entry of the named template, loaded if need be and recorded as a dependency of the file
  // being built; null with the reason when it failed or cannot be used yet.
  LibraryEntry* dependency(const std::string& name, const std::string& where, Use use, std::string& message);
  // Whether a template that is still being built may be used so (it may be named, never copied).
  bool usable_while_building(const LibraryEntry& t, const std::string& name, Use use, std::string& message) const;

  std::filesystem::path root_;
  Scene store_{true};
  std::map<std::string, std::unique_ptr<LibraryEntry>> entries_;  // by file
  std::vector<Building> stack_;
  std::vector<LibraryEntry*> batch_;
  int batch_depth_ = 0;
};

}  // namespace eng
