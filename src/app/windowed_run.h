#pragma once
#include <optional>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/input/bindings.h"
#include "engine/storage/paths.h"

namespace app {
// Opens the window and runs the engine in it until the player quits (or --frames are done).
// The player's bindings file is read over the game's defaults (and written with them on the
// first run; not while the defaults are missing). Returns the exit status; 1 with a message when
// no display can be opened.
int run_windowed(eng::Engine& engine, const CommandLine& options, const eng::PlayerFolders& folders,
                 const std::optional<eng::Bindings>& default_bindings);
}
