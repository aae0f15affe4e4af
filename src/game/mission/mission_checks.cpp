/*
 * Gathers the problems of a mission definition into one list instead of stopping at the first.
 * CheckMission runs the objective, sky and script tests in that order, and each appends to the
 * same vector, so an empty result means that none of them found anything. The sky and script tests
 * depend on the context supplying a sky count and a text source.
 */
#include "game/mission/mission_checks.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/data/game_modes.h"
#include "game/mission/mission.h"
#include "game/text/text_files.h"
#include "game/text/text_resource.h"
#include "game/text/text_source.h"

namespace {

constexpr int kEnglish = 0;  // the scripts' own language: every other language follows its lines

std::string ObjectivePath(size_t i, const char* field) { return fmt::format("/objectives/{}/{}", i, field); }

void CheckObjectives(const Mission& m, std::vector<MissionProblem>& out) {
  if (m.objectives.empty()) {
    out.push_back({"/objectives", "a mission needs objectives; without any the flight cannot start"});
    return;
  }
  // The accomplishing objective may stand anywhere in the list; its position is not tested.
  const bool accomplishes = std::any_of(m.objectives.begin(), m.objectives.end(),
                                        [](const Objective& o) { return o.type == ObjectiveType::Accomplished; });
  // Survival and free flight are endless by design: only a campaign mission must be winnable.
  if (!accomplishes && IsCampaignMode(m.gameMode))
    out.push_back({"/objectives", fmt::format("no objective of type {} (accomplished): the flight can never be won",
                                              ObjectiveType::Accomplished)});
  for (size_t i = 0; i < m.objectives.size(); ++i) {
    const Objective& o = m.objectives[i];
    if (!KnownObjectiveType(o.type)) {
      // The type numbers in this message are written out by hand, so they must be kept in step
      // with KnownObjectiveType.
      out.push_back({ObjectivePath(i, "type"),
                     fmt::format("unknown objective type {} (the game knows 0-11, 13, 20, 100, 101); it would never "
                                 "complete", o.type)});
      continue;
    }
    if (o.type != ObjectiveType::Waypoint && o.type != ObjectiveType::Landing) continue;
    const char* what = o.type == ObjectiveType::Waypoint ? "a waypoint objective" : "a landing objective";
    if (!o.waypoint)
      out.push_back({ObjectivePath(i, "waypoint"),
                     fmt::format("{} needs its marker; without one the flight fails as if the mission area was left",
                                 what)});
    // The negated comparison also catches a NaN radius, which a plain "radius <= 0" would let
    // through.
    if (!(o.radius > 0))
      out.push_back({ObjectivePath(i, "radius"),
                     fmt::format("{} needs a radius above 0 (it has {}); it could never be reached", what, o.radius)});
  }
}

void CheckScript(const Mission& m, const MissionCheckContext& c, std::vector<MissionProblem>& out) {
  if (!c.texts) return;
  size_t needed = 0;
  // One title line plus the radio lines: msgs sizes 2, 0 and 3 need 3 + 1 + 4 = 8 lines.
  for (const Objective& o : m.objectives) needed += o.msgs.size() + 1;
  if (m.texts.empty()) {
    out.push_back({"/texts", fmt::format("names no script; the objectives need {} lines", needed)});
    return;
  }
  const std::string path = MissionScriptPath(kEnglish, m.texts);
  const std::string file = c.textFolder + "/" + path;
  const std::optional<std::string> text = c.texts->Read(path);
  if (!text) {
    out.push_back({"/texts", fmt::format("the script {} is missing", file)});
    return;
  }
  // Too few lines is an error, because some objectives would get empty texts; spare lines only
  // give a warning, filed against the script itself. With 8 needed, 7 is an error, 8 passes and 10
  // warns.
  const size_t lines = SplitLines(*text).size();
  if (lines < needed)
    out.push_back({"/texts", fmt::format("the script {} has {} lines; the objectives need {}", file, lines, needed)});
  else if (lines > needed)
    out.push_back({"", fmt::format("{} lines; the objectives use the first {}", lines, needed), true, file});
}

}  // namespace

// CheckObjectives reports a type without a case here and skips its marker and radius tests, so a
// new ObjectiveType value needs a case.
bool KnownObjectiveType(int type) {
  switch (type) {
    case ObjectiveType::Waypoint:
    case ObjectiveType::Destroy:
    case ObjectiveType::Protect:
    case ObjectiveType::Cinematic:
    case ObjectiveType::Dialogue:
    case ObjectiveType::TimedMessage:
    case ObjectiveType::SurvivalFight:
    case ObjectiveType::SurvivalIntro:
    case ObjectiveType::Hold:
    case ObjectiveType::Orders:
    case ObjectiveType::Landing:
    case ObjectiveType::Boss:
    case ObjectiveType::CameraHandBack:
    case ObjectiveType::ShowHide:
    case ObjectiveType::Placement:
    case ObjectiveType::Accomplished: return true;
    default: return false;
  }
}

std::vector<MissionProblem> CheckMission(const Mission& m, const MissionCheckContext& c) {
  std::vector<MissionProblem> out;
  CheckObjectives(m, out);
  // With a skyCount of 5, indices 0 to 4 pass and 5 is reported.
  if (c.skyCount >= 0 && (m.skyID < 0 || m.skyID >= c.skyCount))
    out.push_back({"/skyID", fmt::format("sky {} does not exist (the \"Mission\" scene has skies 0 to {})", m.skyID,
                                         c.skyCount - 1)});
  CheckScript(m, c, out);
  return out;
}
