#pragma once
// The voices of the things in a flight: positional (fully 3D, silent beyond `range`), started
// only when their view plays them.
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/game_object.h"

inline eng::AudioSource* AddVoice(eng::GameObject& on, eng::ClipPtr clip, float volume, float range, bool loop) {
  auto* voice = on.add_component<eng::AudioSource>();
  voice->set_play_on_awake(false);
  voice->stop();
  voice->set_spatial_blend(1);
  voice->set_max_distance(range);
  voice->set_loop(loop);
  voice->set_volume(volume);
  voice->set_clip(std::move(clip));
  return voice;
}
