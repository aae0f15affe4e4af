/*
 * Prepares a mission definition for the flight: Init deals the script's lines out to the
 * objectives, OwnSky looks up the map's own sky, and SurvivalWaves puts the wave table into the
 * mission it refers to. The script must be set before Init runs; otherwise the objectives keep the
 * texts they were loaded with.
 */
#include "game/mission/mission.h"

#include "game/combat/targets/target.h"
#include "game/mission/mission_script.h"
#include "game/scenery/sky.h"

void Mission::Init() {
  if (!script) return;
  std::vector<int> counts;
  counts.reserve(objectives.size());
  // Only the length of each msgs array matters here. The loop below replaces the arrays, so the
  // counts must be taken first. Sizes 2 and 0 make the split use 3 lines for the first objective
  // and 1 for the second.
  for (const Objective& o : objectives) counts.push_back(static_cast<int>(o.msgs.size()));
  MissionScript split = SplitMissionScript(script->text, counts, script->name);
  textarr = std::move(split.textarr);
  for (size_t k = 0; k < objectives.size(); ++k) {
    objectives[k].texts = std::move(split.objectives[k].texts);
    objectives[k].msgs = std::move(split.objectives[k].msgs);
  }
}

const Sky* Mission::OwnSky(int skyID) const {
  if (skyID < 0 || skyID >= static_cast<int>(skies.size())) return nullptr;
  return skies[static_cast<size_t>(skyID)].get();
}

void Mission::declare_fields(eng::Fields<Mission>& f) {
  f.add("skyID", &Mission::skyID).range(0, 99);
  f.add("gameMode", &Mission::gameMode).doc("informational");
  f.add("playerID", &Mission::playerID).doc("informational");
  f.add("sec_weapon", &Mission::sec_weapon).range(0, 4).doc("0 none, 1 rockets, 2 torpedo, 3 bombs, 4 no weapons");
  f.add("texts", &Mission::texts).doc("English name of the mission script (text/en/missions/<name>.txt)");
  f.add("objectives", &Mission::objectives);
  f.add("survivalWaves", &Mission::survivalWaves);
  f.add("waveRepeat", &Mission::waveRepeat).range(1, kSurvivalWaveCount);
  f.add("enemyTrans", &Mission::enemyTrans);
  f.add("homeCam", &Mission::homeCam);
  f.add("compCamDir", &Mission::compCamDir).range(-1, 1);
  f.add("criticals", &Mission::criticals);
  f.add("timeLimit", &Mission::timeLimit).units("s");
  f.add("failText", &Mission::failText);
  f.add("skies", &Mission::skies).doc("the map's own versions of the sky choices of survival and free flight, by sky index");
}

void Objectives::declare_fields(eng::Fields<Objectives>& f) {
  f.add("fogDensity", &Objectives::fogDensity).range(0, 1);
  f.add("objectives", &Objectives::objectives);
}

void SurvivalWaves::awake() {
  // Replaces the whole list, so waves already stored in the mission are dropped; an unset
  // reference is skipped.
  if (Mission* m = mission.get()) m->survivalWaves = SurvivalWaveTable();
}

void SurvivalWaves::declare_fields(eng::Fields<SurvivalWaves>& f) { f.add("mission", &SurvivalWaves::mission); }
