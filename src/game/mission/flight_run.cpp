#include "game/mission/flight_run.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/data/game_data.h"
#include "game/data/save_json.h"
#include "game/mission/game_control.h"

using nlohmann::ordered_json;

namespace {

void Diff(const ordered_json& a, const ordered_json& b, const std::string& path, ordered_json& out) {
  if (a == b) return;
  if (a.is_object() && b.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      const std::string key = path.empty() ? it.key() : path + "." + it.key();
      if (b.contains(it.key())) Diff(it.value(), b[it.key()], key, out);
      else out[key] = {{"before", it.value()}, {"after", nullptr}};
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) out[path.empty() ? it.key() : path + "." + it.key()] = {{"before", nullptr}, {"after", it.value()}};
    return;
  }
  if (a.is_array() && b.is_array() && a.size() == b.size()) {
    for (size_t k = 0; k < a.size(); ++k) Diff(a[k], b[k], path + "[" + std::to_string(k) + "]", out);
    return;
  }
  out[path] = {{"before", a}, {"after", b}};
}

}  // namespace

GameControl* FindGameControl(const eng::Scene& scene) { return scene.find_object_of_type<GameControl>(true); }

ordered_json SaveChanges(const GAMESAVE& before, const GAMESAVE& after) {
  ordered_json out = ordered_json::object();
  Diff(ordered_json::parse(GameSaveToJson(before)), ordered_json::parse(GameSaveToJson(after)), "", out);
  return out;
}

std::string FlightRun::Prepare() {
  before_ = GameData::gameSave;
  if (options_.inputFile.empty()) return {};
  script_ = InputScript::Load(options_.inputFile);
  return script_.error;
}

void FlightRun::BeforeStep(eng::Scene& scene, int64_t step) {
  eng::Input& in = eng::input();
  if (!options_.inputFile.empty()) script_.Apply(step, in);
  if (options_.autopilot)
    if (GameControl* gc = FindGameControl(scene)) autopilot_.Step(*gc, in);
}

bool FlightRun::Finished(const eng::Scene& scene) const {
  const GameControl* gc = FindGameControl(scene);
  if (!gc) return false;
  if (!gc->refusedMission.empty()) return true;
  return gc->gameState == 4 || (gc->gameState == 3 && gc->resultCount == 0);
}

void FlightRun::Report(const eng::Scene& scene, ordered_json& report) const {
  if (GameControl* gc = FindGameControl(scene)) {
    if (!gc->refusedMission.empty()) report["refused"] = gc->refusedMission;
    report["gameState"] = gc->gameState;
    report["obj_index"] = gc->obj_index;
    const Objective* o = gc->CurrentObjective();
    report["objectiveType"] = o ? o->type : -1;
    report["failReason"] = gc->gameState == 4 ? gc->lastFailReason : "";
    report["planeKills"] = gc->planeKills;
    report["distance"] = gc->distance;
    report["rewardPaid"] = gc->rewardPaid;
  } else {
    report["gameState"] = nullptr;
  }
  report["saveChanged"] = SaveChanges(before_, GameData::gameSave);
}
