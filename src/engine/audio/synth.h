#pragma once
// The game's sounds made by code: engine drone, guns, explosions, hits, gear motor, water
// splash, radio chime, menu sounds and short music pieces. Each sound has a fixed seed, so
// every run makes exactly the same samples. Making a sound costs some milliseconds; go through
// the clip library ("synth/<name>", see clip_library.h), which makes each one once and shares it.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

struct SynthSound {
  std::string_view name;         // "engine", "music/menu", ...
  bool loop;                     // seamless when looped
  bool stereo;                   // music is stereo, effects are mono (for positional voices)
  std::string_view description;
};

// Every sound the synthesizer makes, in a stable order.
const std::vector<SynthSound>& synth_sounds();
const SynthSound* find_synth_sound(std::string_view name);

// Makes the named sound; a new clip on every call. Null for an unknown name.
ClipPtr synthesize(std::string_view name);

}  // namespace eng
