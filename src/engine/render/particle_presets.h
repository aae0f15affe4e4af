#pragma once
// Named particle presets: complete settings that content starts from
// ({"settings": {"preset": "fire", "rate": 90}}). The engine has none of its own; the app fills
// the registry from content at start-up, one JSON file per preset:
//
//   particles/fire.json     {"max_particles": 80, "rate": 45, "lifetime": [0.5, 0.9], ...}
//
// A file holds the keys of ParticleSettings (particles.h); keys it leaves out keep the settings'
// defaults. Its name below the folder, without ".json", is the preset's name.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/particles.h"

namespace eng {

class AssetLibrary;

class ParticlePresets {
 public:
  // Adds or replaces a preset; its settings remember the name they came from.
  void add(const std::string& name, ParticleSettings settings);
  // Remembers a preset whose file did not load, so content naming it is told why it is missing.
  void add_failed(const std::string& name, const std::string& file);
  const ParticleSettings* find(std::string_view name) const;
  // The file of a preset that did not load; null if there was none.
  const std::string* failed_file(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted
  void clear();

 private:
  std::map<std::string, ParticleSettings, std::less<>> presets_;
  std::map<std::string, std::string, std::less<>> failed_;  // name -> file
};

// The registry content reads presets from.
ParticlePresets& particle_presets();

// Reads every .json file under `folder` of the library into `into`, one preset each. A file with
// any error adds no preset (it is marked failed instead), its errors go to `errors` naming the
// file and the key path, and the other files are unaffected. Returns the number of files read.
size_t load_particle_presets(const AssetLibrary& library, std::string_view folder, ParticlePresets& into,
                             std::vector<ContentError>& errors);

}  // namespace eng
