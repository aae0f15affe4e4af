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
// no display can be opened, and 1 when `refusal` names why the scene could not run: the reason
// then shows in a message box over the window as well as on the terminal (not in a run of a
// set number of --frames, which nobody is there to dismiss).
using RefusalCheck = std::function<std::string(const eng::Scene&)>;
int run_windowed(eng::Engine& engine, const CommandLine& options, const eng::PlayerFolders& folders,
                 const std::optional<eng::Bindings>& default_bindings, const RefusalCheck& refusal);
}
