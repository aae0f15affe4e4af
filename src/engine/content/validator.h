#pragma once
// Checks all content under an assets folder: every template (templates/**.json and the folder of
// each template root the library was given) and scene (scenes/**.json) is loaded, and every
// problem is written to report, one line each ("file: /json/path: problem", a warning as
// "file: /json/path: warning: ..."), followed by a summary line that counts both. Returns the
// number of problems (warnings do not count). What loading only logs is a warning of the file
// being loaded. The component types must be registered before (the app does it for
// `propwash --validate`, which exits 1 when this returns more than 0).
#include <cstddef>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/fields.h"

namespace eng {

class AssetLibrary;

// Content the validator checks besides templates and scenes (particle presets, default key
// bindings): reads its files from the library, adds every problem to `problems` (each naming
// its file) and returns how many files it read. The checks run before the templates, so that
// templates are checked against what they loaded.
using ContentCheck = std::function<size_t(AssetLibrary& library, std::vector<ContentError>& problems)>;

// `after_loading` checks run once every template and scene has loaded: rules about what the
// files built (a game's checks of its own definitions, which find the prototypes in the library).
// Their files were counted already; they return 0.
//
// Give it a library that has loaded nothing yet (the validator reports failures itself instead
// of logging them, and a file already loaded is not read again).
size_t validate_assets(AssetLibrary& library, std::ostream& report, const std::vector<ContentCheck>& checks = {},
                       const std::vector<ContentCheck>& after_loading = {});

}  // namespace eng
