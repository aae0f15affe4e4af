#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/input/bindings.h"
#include "engine/storage/paths.h"

namespace app {
// Opens the window and runs the engine in it until the player quits (or --frames are done).
// The player's bindings file is read over the game's defaults (and written with them on the
// first run; not while the defaults are missing). Returns the exit status; 1 with a message when
// no display can be opened, and 1 when `refusal` names why the scene it starts with cannot run:
// the reason then shows on the terminal and in a message box over the window, or where the
// system has none (and in a run of a set number of --frames) on a screen in the window until
// the player closes it.
using RefusalCheck = std::function<std::string(const eng::Scene&)>;
int run_windowed(eng::Engine& engine, const CommandLine& options, const eng::PlayerFolders& folders,
                 const std::optional<eng::Bindings>& default_bindings, const RefusalCheck& refusal);
}
