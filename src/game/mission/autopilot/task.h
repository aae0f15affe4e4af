#pragma once
// What the running objective asks of the mission pilot, read from the mission's own records
// (the objective's type, marker, enemy, friendly and target lists) and from the aircraft of
// the flight, never from a script written for one mission:
//   hands off  a cinematic shot, a camera hand-back, a dialogue that takes the controls
//   wait       the other talking and timed objectives: fly on safely until they end
//   waypoint   fly through the marker
//   escort     a waypoint measured from the escorted unit: stay with it, fight what comes at it
//   land       come to a stop in the landing area
//   fight      destroy (all but the allowed survivors), protect (while enough friends live),
//              boss (with its respawning escort) and survival waves: the enemies left, in the
//              air and on the ground, and the units to look after
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"

class Airplane;
class FlightRecord;
struct Objective;

namespace autopilot {

enum class TaskKind { HandsOff, Wait, Waypoint, Escort, Land, Fight };

struct Task {
  TaskKind kind = TaskKind::Wait;
  const Objective* objective = nullptr;
  const eng::Transform* marker = nullptr;       // waypoint or landing marker
  const eng::GameObject* escorted = nullptr;    // the unit a waypoint is measured from
  std::vector<const Airplane*> airEnemies;      // fightable enemy aircraft
  std::vector<const eng::GameObject*> groundTargets;  // enemies on the ground or at sea, alive
  std::vector<const eng::GameObject*> protect;  // the objective's friendly units, alive
  bool boss = false;
};

// The aircraft of the flight by side, taken when an objective starts (objectives show and
// create aircraft): the friendly ones ("AirG") and the hostile ones ("AirR"), the player's
// own aircraft left out.
struct Sides {
  std::vector<eng::Ref<const Airplane>> friendly, hostile;
  void Take(const eng::Scene& scene, const Airplane* player);
};

// The task of the running objective.
Task ReadTask(const FlightRecord& record, const Objective* o);

// Whether a listed object still counts: present, active (or shown later) and not destroyed.
bool Alive(const eng::GameObject* go);

}  // namespace autopilot
