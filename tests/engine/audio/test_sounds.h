#pragma once
// Plain sounds of the tests' own, built from the synthesizer's blocks and registered under
// "synth/test/..." names: a looping hum, a short blip, a ping and a stereo tune.
#include <cmath>

#include "engine/audio/synth.h"

namespace eng::test {

// A sine at hz, half loud; a one-shot fades in and out over 5 ms.
inline SynthGenerator sine_tone(double seconds, double hz, bool stereo, bool loop) {
  return [=] {
    synth::Buffer b(synth::frames_of(seconds), stereo, loop);
    for (size_t i = 0; i < b.frames(); ++i) b.add(i, 0.5f * synth::sine(hz * static_cast<double>(i) / synth::kRate));
    if (!loop) b.fade_ends(0.005, 0.005);
    return b;
  };
}

inline void register_test_sounds(SynthRegistry& registry = synth_registry()) {
  registry.add({"test/hum", true, false, "1 s loop"}, sine_tone(1.0, 100, false, true));
  registry.add({"test/blip", false, false, "50 ms"}, sine_tone(0.05, 1000, false, false));
  registry.add({"test/ping", false, false, "1 s"}, sine_tone(1.0, 880, false, false));
  registry.add({"test/tune", false, true, "4 s, stereo"}, sine_tone(4.0, 440, true, false));
}

}  // namespace eng::test
