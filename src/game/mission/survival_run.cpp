// The survival loop: a wave intro (type 7) creates the wave's aircraft hidden and counts down;
// the fight (type 6) shows them and, once all are down, steps back to the intro with the next
// wave.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/flight/airplane.h"
#include "game/mission/game_control.h"
#include "game/mission/mission.h"
#include "game/mission/mission_widgets.h"
#include "game/text/text_lines.h"

using widgets::SetText;

namespace {

// Turns a bad index into null instead of reading outside the list. SpawnWave relies on this: a
// missing table entry arrives here as -1 and that enemy is skipped.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

template <class T>
T ValueAt(const std::vector<T>& list, size_t index, T fallback) {
  return index < list.size() ? list[index] : fallback;
}

// An empty list counts as all down. Null references are passed over, while an object without a
// Target counts as alive and keeps the fight going.
bool AnyAlive(const std::vector<eng::Ref<eng::GameObject>>& list) {
  for (const auto& e : list) {
    eng::GameObject* go = e.get();
    if (!go) continue;
    const Target* t = go->get_component<Target>();
    if (!t || !t->isDead) return true;
  }
  return false;
}

}  // namespace

// Rebuilds o.enemy from the table row waveClamp. The list is cleared before the checks, so a
// missing row or mission leaves an empty wave rather than aircraft of an earlier one. An enemy
// that cannot be placed is dropped and the rest of the row still spawns.
void GameControl::SpawnWave(Objective& o) {
  o.enemy.clear();
  Mission* m = mission.get();
  if (waveClamp < 0 || waveClamp >= static_cast<int>(survivalWaves.size()) || !m) {
    eng::log_warn("survival: wave row {} does not exist (the table has {} rows); the wave is empty", waveClamp,
                  survivalWaves.size());
    return;
  }
  const SurvivalWave& row = survivalWaves[static_cast<size_t>(waveClamp)];
  for (int k = 0; k < row.enemyCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    const int planeID = ValueAt(row.planeID, i, -1);
    const int transID = ValueAt(row.transID, i, -1);
    Airplane* proto = At(airplanes, planeID);
    eng::Transform* spawn = At(m->enemyTrans, transID);
    if (!proto || !spawn) {
      eng::log_warn("survival: wave row {} enemy {} names plane {} at spawn point {}, which the map lacks", waveClamp,
                    k, planeID, transID);
      continue;
    }
    Airplane* a = scene().instantiate(*proto, spawn->position(), spawn->rotation());
    if (!a) continue;
    a->isAI = true;
    const float s = ValueAt(row.ai_strenth, i, 0.0f);
    if (s == 0) {
      a->ai_state = AiState::Patrol;
      a->isTurret = false;
    } else if (s == -1) {
      a->ai_state = AiState::Patrol;
      a->isTurret = true;
    } else {
      // Strengths other than 0 and -1 mean chase, with the second figure at 70% of the first: 0.35
      // gives 0.35 and 0.245.
      a->ai_state = AiState::Chase;
      a->ai_strenthR = s;
      a->ai_strenthP = 0.7f * s;
    }
    // Grows with the enemy's place in the row: 80, 120, 160 and 200 for four of them. A skipped
    // enemy leaves its step unused.
    a->chaseDistance = 80.0f + 40.0f * static_cast<float>(k);
    a->waypoint = {spawn};
    const float p = ValueAt(row.planeSpec, i, 0.0f);
    a->InitSpec(p, p, p, p);
    a->GCtrl = this;
    a->isArcade = isArcade;
    a->game_object().tag = "AirR";
    a->game_object().set_active(false);
    o.enemy.emplace_back(&a->game_object());
  }
}

void GameControl::RunSurvivalIntro(Objective&) {
  static constexpr struct {
    int countdown;
    int line;
  } kCount[] = {{120, MissionLine::WaveCount4}, {90, MissionLine::WaveCount3}, {60, MissionLine::WaveCount2},
                {30, MissionLine::WaveCount1}};
  // The countdown is compared for equality, so the text is set at four moments and this loop
  // leaves it alone in between. The + 1 is there because wave counts from 0.
  for (const auto& c : kCount)
    if (msgCountdown == c.countdown)
      SetText(ui_msg.get(), gameText.Dynamic(MissionLine::WaveBefore) + std::to_string(wave + 1) + gameText.Dynamic(c.line));
  if (msgCountdown == 0) Advance();
}

void GameControl::RunSurvivalFight(Objective& o) {
  if (AnyAlive(o.enemy)) return;
  wave += 1;
  // Without a mission the repeat is 1, which yields the last row for each wave past the table.
  // This must be renewed before ObjInit, since SpawnWave picks its row by waveClamp.
  waveClamp = WaveClamp(wave, static_cast<int>(survivalWaves.size()), mission ? mission->waveRepeat : 1);
  // The intro before this fight announces the next wave; a fight without one keeps its place.
  if (obj_index > 0) obj_index -= 1;
  ObjInit(obj_index);
}
