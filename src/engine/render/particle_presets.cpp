/*
 * Holds complete particle settings by name and fills them from a folder of JSON documents. A name
 * is in the loaded map or the failed map but not both, because adding to one erases it from the
 * other. The loader builds each preset in a local and hands it over only if its own error list
 * stayed empty; otherwise the name is marked as failed.
 */
#include "engine/render/particle_presets.h"

#include "engine/content/asset_library.h"

namespace eng {

void ParticlePresets::add(const std::string& name, ParticleSettings settings) {
  settings.preset = name;
  failed_.erase(name);
  presets_.insert_or_assign(name, std::move(settings));
}

void ParticlePresets::add_failed(const std::string& name, const std::string& file) {
  presets_.erase(name);
  failed_.insert_or_assign(name, file);
}

// The pointer leads into the map: adding other names leaves it valid, replacing this one changes
// what it shows, and erasing or clearing ends it.
const ParticleSettings* ParticlePresets::find(std::string_view name) const {
  auto it = presets_.find(name);
  return it == presets_.end() ? nullptr : &it->second;
}

const std::string* ParticlePresets::failed_file(std::string_view name) const {
  auto it = failed_.find(name);
  return it == failed_.end() ? nullptr : &it->second;
}

std::vector<std::string> ParticlePresets::names() const {
  std::vector<std::string> out;
  for (const auto& [name, settings] : presets_) out.push_back(name);
  return out;
}

void ParticlePresets::clear() {
  presets_.clear();
  failed_.clear();
}

ParticlePresets& particle_presets() {
  static ParticlePresets presets;
  return presets;
}

size_t load_particle_presets(const AssetLibrary& library, std::string_view folder, ParticlePresets& into,
                             std::vector<ContentError>& errors) {
  // Assumes folder has no trailing slash: for "particles/smoke/trail.json", 26 characters, the
  // name starts at 10 and runs 26 - 9 - 1 - 5 = 11.
  constexpr std::string_view kExtension = ".json";
  const std::vector<std::string> files = library.json_files(folder, errors);
  for (const std::string& file : files) {
    // particles/smoke/trail.json -> "smoke/trail"
    std::string name = file.substr(folder.size() + 1, file.size() - folder.size() - 1 - kExtension.size());
    // A fresh context for each file keeps one file's errors from failing the next.
    LoadContext ctx;
    ctx.file = file;
    if (std::optional<Json> doc = library.read_document(file, ctx.errors)) {
      ParticleSettings settings;
      if (!doc->is_object()) {
        ctx.error("a particle preset is an object of particle settings");
      } else {
        if (doc->contains("preset")) {
          PathScope scope(ctx, "preset");
          ctx.error("a preset cannot start from another preset");
        }
        fields_of<ParticleSettings>().read_object(&settings, *doc, ctx, {"preset"});
      }
      if (ctx.errors.empty()) into.add(name, std::move(settings));
    }
    if (!ctx.errors.empty()) {
      into.add_failed(name, file);
      errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    }
  }
  return files.size();
}

}  // namespace eng
