#pragma once
// Sounds made by code, by name: the registry of sound generators behind the clip library's
// "synth/<name>" clips (clip_library.h). The engine makes no sounds of its own: the game
// registers its recipes, built from the synthesizer's blocks (synth_dsp.h), in one explicit call
// at start-up. A generator must make the same samples on every call (a fixed seed), so every run
// sounds alike. Making a sound costs some milliseconds; go through the clip library, which makes
// each one once and shares it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_dsp.h"

namespace eng {

struct SynthSound {
  std::string name;          // "engine", "music/menu", ...: the clip is "synth/<name>"
  bool loop = false;         // seamless when looped
  bool stereo = false;       // music is stereo, effects mono (for positional voices)
  std::string description;
};

// Makes one sound's samples.
using SynthGenerator = std::function<synth::Buffer()>;

class SynthRegistry {
 public:
  // Adds a sound, or replaces the one of that name in its place. False (nothing changed) for an
  // empty name or no generator.
  bool add(SynthSound sound, SynthGenerator make);
  // Every sound, in the order added.
  const std::vector<SynthSound>& sounds() const { return sounds_; }
  const SynthSound* find(std::string_view name) const;
  // Makes the named sound as the clip "synth/<name>", a new clip on every call; null for an
  // unknown name.
  ClipPtr synthesize(std::string_view name) const;
  void clear();

 private:
  std::vector<SynthSound> sounds_;
  std::vector<SynthGenerator> makers_;  // one per sound, same order
};

// The registry the process-wide clip library makes "synth/<name>" clips from.
SynthRegistry& synth_registry();

}  // namespace eng
