/*
 * Copies lines by position into strings owned by the caller. A null slot still uses up its line,
 * and slots past the last line keep their text.
 */
#include "game/text/mission_descriptions.h"

#include <algorithm>

#include "engine/core/log.h"

void WriteMissionDescriptions(const std::vector<std::string>& lines, const std::vector<std::string*>& slots,
                              const std::string& resourcePath) {
  const size_t n = std::min(lines.size(), slots.size());
  for (size_t i = 0; i < n; ++i)
    if (slots[i]) *slots[i] = lines[i];
  if (lines.size() != slots.size())
    eng::log_warn("text resource \"{}\" has {} mission descriptions for {} missions", resourcePath, lines.size(),
                  slots.size());
}

