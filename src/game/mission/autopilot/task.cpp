/*
 * Turns the running objective into a Task the mission pilot can act on, and sorts the flight's
 * aircraft into two sides. ReadTask picks the kind from the objective's type, then fills only the
 * lists that kind uses, passing listed units through the Alive filter and, for fights, the Shown
 * filter too. The result holds plain pointers and describes one moment, so it has to be read again
 * as units die or appear.
 */
#include "game/mission/autopilot/task.h"

#include "engine/core/scene.h"
#include "game/combat/targets/target.h"
#include "game/flight/airplane.h"
#include "game/record/flight_record.h"

namespace autopilot {

namespace {
constexpr int kCinematicCamera = 1;      // CameraState::CameraMode of a cut-scene shot
constexpr int kDialogueTakesControl = 10;  // a dialogue objective's gearState that takes the stick

bool Shown(const eng::GameObject* go) { return go && go->active_in_hierarchy(); }
}  // namespace

// An object without a Target cannot be destroyed in this sense, so it counts as alive; only null
// or a dead Target fails. A hidden object still passes, which is why the fight lists also ask
// Shown.
bool Alive(const eng::GameObject* go) {
  if (!go) return false;
  const Target* t = go->get_component<Target>();
  return !t || !t->isDead;
}

void Sides::Take(const eng::Scene& scene, const Airplane* player) {
  friendly.clear();
  hostile.clear();
  for (const Airplane* a : scene.find_objects_of_type<Airplane>(true)) {
    if (a == player || a->isMenu) continue;
    // An aircraft with neither tag joins no side.
    if (a->game_object().compare_tag("AirG")) friendly.emplace_back(a);
    else if (a->game_object().compare_tag("AirR")) hostile.emplace_back(a);
  }
}

Task ReadTask(const FlightRecord& record, const Objective* o) {
  Task task;
  task.objective = o;
  const CameraState* cam = record.GameCam.get();
  if (!o) return task;
  const bool cinematic = cam && cam->CameraMode == kCinematicCamera;
  switch (o->type) {
    case ObjectiveType::Cinematic:
    case ObjectiveType::CameraHandBack:
      task.kind = TaskKind::HandsOff;
      return task;
    case ObjectiveType::Dialogue:
      task.kind = o->gearState == kDialogueTakesControl || cinematic ? TaskKind::HandsOff : TaskKind::Wait;
      return task;
    case ObjectiveType::Landing:
      task.marker = o->waypoint.get();
      task.kind = task.marker ? TaskKind::Land : TaskKind::Wait;
      return task;
    case ObjectiveType::Waypoint:
      task.marker = o->waypoint.get();
      // Without a marker the kind stays at its default, Wait.
      if (!task.marker) return task;
      task.kind = TaskKind::Waypoint;
      // Measured from the escorted unit: the pilot may be anywhere, so it stays with the unit.
      if (!o->enemy.empty() && Alive(o->enemy[0].get())) {
        // Only the first listed enemy can be the escorted unit; once it is dead, the next read
        // gives a plain Waypoint again.
        task.escorted = o->enemy[0].get();
        task.kind = TaskKind::Escort;
      }
      return task;
    case ObjectiveType::Destroy:
    case ObjectiveType::Protect:
    case ObjectiveType::Boss:
    case ObjectiveType::SurvivalFight:
      task.kind = TaskKind::Fight;
      task.boss = o->type == ObjectiveType::Boss;
      for (const auto& ref : o->enemy) {
        const eng::GameObject* go = ref.get();
        if (!Alive(go) || !Shown(go)) continue;
        const Airplane* a = go->get_component<Airplane>();
        // A parked enemy aircraft is listed with the ground targets until it leaves the ground.
        if (a && !a->grounded) task.airEnemies.push_back(a);
        else task.groundTargets.push_back(go);
      }
      if (o->type == ObjectiveType::Protect)
        for (const auto& ref : o->friendly)
          if (Alive(ref.get()) && Shown(ref.get())) task.protect.push_back(ref.get());
      return task;
    default:
      task.kind = cinematic ? TaskKind::HandsOff : TaskKind::Wait;
      return task;
  }
}

}  // namespace autopilot
