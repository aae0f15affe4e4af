#pragma once
// Registers the audio components (AudioSource, AudioListener) for content; called from the app.
#include "engine/core/type_registry.h"

namespace eng {

void register_audio_components(TypeRegistry& registry);

}  // namespace eng
