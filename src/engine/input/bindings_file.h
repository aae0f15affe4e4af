#pragma once
// The player's bindings file ("input.json" in the config folder; the app passes the path and the
// game's defaults). It is made with the defaults on the first run and read over them at every
// start. A broken file is reported and left exactly as it is (the player may want to mend it),
// and the defaults are used meanwhile.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/bindings.h"

namespace eng {

struct BindingsLoad {
  Bindings bindings;                  // what to use
  bool created = false;               // the file was missing and has been written with the defaults
  std::string error;                  // why the file is not used (defaults in force); empty when fine
  std::vector<std::string> warnings;  // entries that were skipped
};

// Reads the file over the defaults, or creates it with them when it does not exist (unless
// `create_if_missing` is false: the defaults are then used without writing). Problems are logged too.
BindingsLoad load_bindings(const std::filesystem::path& file, const Bindings& defaults, bool create_if_missing = true);
// Writes the file whole (temporary file, sync, rename). Empty on success, else the reason.
std::string save_bindings(const std::filesystem::path& file, const Bindings& bindings);

}  // namespace eng
