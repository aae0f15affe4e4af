/*
 * Splits a script into lines and deals them out in order, each objective taking a title and then
 * its radio lines, with one running position shared by all objectives.
 */
#include "game/mission/mission_script.h"

#include "engine/core/log.h"
#include "game/text/text_resource.h"

MissionScript SplitMissionScript(std::string_view script, const std::vector<int>& msgCounts,
                                 std::string_view scriptName) {
  MissionScript out;
  out.textarr = SplitLines(script);
  const size_t available = out.textarr.size();
  size_t k = 0;
  auto line = [&](size_t i) { return i < available ? out.textarr[i] : std::string(); };
  for (int count : msgCounts) {
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    ObjectiveScript objective;
    objective.texts = line(k);
    objective.msgs.reserve(n);
    for (size_t j = 0; j < n; ++j) objective.msgs.push_back(line(k + 1 + j));
    out.objectives.push_back(std::move(objective));
    k += n + 1;
  }
  if (k > available)
    eng::log_warn("mission script \"{}\" has {} lines; its objectives need {}", scriptName, available, k);
  return out;
}

