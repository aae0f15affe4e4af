/*
 * Keeps sound descriptions and their generators in two parallel vectors, so an index found in one
 * is valid in the other. Synthesis searches by name, runs the generator at that index and turns
 * its buffer into a clip. Nothing is cached here.
 */
#include "engine/audio/synth.h"

#include <algorithm>

namespace eng {

bool SynthRegistry::add(SynthSound sound, SynthGenerator make) {
  if (sound.name.empty() || !make) return false;
  auto it = std::find_if(sounds_.begin(), sounds_.end(), [&](const SynthSound& s) { return s.name == sound.name; });
  if (it != sounds_.end()) {
    makers_[static_cast<size_t>(it - sounds_.begin())] = std::move(make);
    *it = std::move(sound);
    return true;
  }
  sounds_.push_back(std::move(sound));
  makers_.push_back(std::move(make));
  return true;
}

// The pointer leads into sounds_, so a later add that grows the vector, or clear(), leaves it
// dangling.
const SynthSound* SynthRegistry::find(std::string_view name) const {
  for (const SynthSound& s : sounds_)
    if (s.name == name) return &s;
  return nullptr;
}

ClipPtr SynthRegistry::synthesize(std::string_view name) const {
  for (size_t i = 0; i < sounds_.size(); ++i)
    if (sounds_[i].name == name) return makers_[i]().to_clip("synth/" + sounds_[i].name);
  return nullptr;
}

void SynthRegistry::clear() {
  sounds_.clear();
  makers_.clear();
}

SynthRegistry& synth_registry() {
  static SynthRegistry registry;
  return registry;
}

}  // namespace eng
