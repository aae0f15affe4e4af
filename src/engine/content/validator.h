#pragma once
// Checks all content under an assets folder: every template (templates/**.json), mission
// definition (missions/**.json) and scene (scenes/**.json) is loaded, and every problem is written
// to report, one line each ("file: /json/path: problem"), followed by a summary line. Returns the
// number of problems. The component types must be registered before (the app does it for
// `propwash --validate`, which exits 1 when this returns more than 0).
#include <cstddef>
#include <filesystem>
#include <ostream>

namespace eng {

size_t validate_assets(const std::filesystem::path& assets, std::ostream& report);

}  // namespace eng
