#pragma once
// What makes a mission definition one the flight cannot run, found before a flight tries it (the
// validator's game checks, `propwash --validate`): no objectives, or none that accomplishes the
// flight; a waypoint or landing objective without its marker or with no radius (the flight
// fails with "You left the mission area." or waits for ever); an objective type the game does
// not know (it never completes); a sky the "Mission" scene does not have; a script that is
// missing or shorter than the objectives' lines.
#include <string>
#include <utility>
#include <vector>

class Mission;
class TextSource;

struct MissionProblem {
  MissionProblem(std::string where_, std::string message_, bool warning_ = false, std::string file_ = {})
      : where(std::move(where_)), message(std::move(message_)), warning(warning_), file(std::move(file_)) {}

  std::string where;    // JSON path below the Mission component ("/objectives/3/radius"), or ""
  std::string message;
  bool warning = false;  // flyable, but probably not as meant (a script with lines no objective uses)
  std::string file;     // when the problem is in another file than the mission's (its script)
};

struct MissionCheckContext {
  const TextSource* texts = nullptr;  // the game's text resources; null: scripts are not checked
  int skyCount = -1;                  // skies of the "Mission" scene; negative: unknown, not checked
  std::string textFolder = "text";    // how the texts' files are named in messages
};

std::vector<MissionProblem> CheckMission(const Mission& mission, const MissionCheckContext& context);

// Whether the game knows how to run an objective of this type (ObjectiveType's values).
bool KnownObjectiveType(int type);
