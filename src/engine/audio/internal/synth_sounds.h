#pragma once
// The makers of the individual sounds (private to the audio module); synth.cpp lists them.
#include "engine/audio/internal/synth_dsp.h"

namespace eng::synth {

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

}  // namespace eng::synth
