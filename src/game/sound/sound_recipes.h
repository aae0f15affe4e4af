#pragma once
// The game's sound recipes, one function each, built from the synthesizer's blocks; each has
// its own fixed seed, so every call makes the same samples. game_sounds.cpp lists them.
#include "engine/audio/synth_dsp.h"

namespace sound {

using eng::synth::Buffer;

Buffer make_engine();
Buffer make_gun();
Buffer make_fire();
Buffer make_explosion();
Buffer make_hit();
Buffer make_gear();
Buffer make_splash();
Buffer make_chime();
Buffer make_click();
Buffer make_refuse();
Buffer make_stamp();
Buffer make_gain();

Buffer make_music_menu();
Buffer make_music_flight1();
Buffer make_music_flight2();
Buffer make_music_flight3();
Buffer make_music_victory();
Buffer make_music_defeat();

}  // namespace sound
