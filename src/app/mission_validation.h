#pragma once
// The game's rules for its mission definitions, as a check of `propwash --validate` that runs
// once every file has loaded: each mission under missions/ that loaded is checked against what
// the flight needs (game/mission/mission_checks.h), each problem named with the mission's file
// and JSON path (or the script's file).
#include "engine/content/validator.h"

namespace app {

eng::ContentCheck mission_definitions_check();

}  // namespace app
