/*
 * Forwards to ExpandLineBreaks, so the line-break rule stays in one place.
 */
#include "game/mission/mission_widgets.h"

#include "game/text/text_resource.h"

namespace widgets {

std::string Expand(const std::string& line) { return ExpandLineBreaks(line); }

}  // namespace widgets
