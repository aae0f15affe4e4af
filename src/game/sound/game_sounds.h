#pragma once
// The game's sounds made by code: engine drone, guns, burning wreck, explosion, hit, gear motor,
// water splash, radio chime, menu sounds and the music pieces. Content plays them as
// "synth/<name>" clips (docs/audio.md lists them).
#include "engine/audio/synth.h"

// Registers every one with the registry, in a stable order; the app calls it once at start-up
// (again is harmless: each name is replaced by the same recipe).
void register_game_sounds(eng::SynthRegistry& registry);
