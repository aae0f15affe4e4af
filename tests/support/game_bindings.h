#pragma once
// The game's default key map (assets/input/bindings.json), read as the app reads it at start-up,
// for tests that drive named axes and buttons with keys, pads and joysticks.
#include "engine/input/bindings.h"

namespace game_content {

// Throws when the file does not load or skips an entry.
eng::Bindings default_bindings();

}  // namespace game_content
