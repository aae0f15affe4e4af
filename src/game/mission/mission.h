#pragma once
// Mission: the definition of one flight, the root behaviour of a mission resource
// ("Missions/<name>", a template under assets/missions/). It carries the objective list (the
// script of the flight), the sky and secondary weapon of a campaign mission, the critical
// targets, a time limit and, for the survival maps, the wave table and spawn points. The
// objects the objectives name (markers, enemies, friendlies) live in the same template, so a
// copy of it refers to its own copies.
//
// Objectives: a record list that nothing in the game reads (kept with older scenes).
// SurvivalWaves: on a survival map, puts the 40-wave table into its mission when it wakes,
// before the controller takes the table.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "game/flight/plane_control.h"
#include "game/record/objective.h"
#include "game/mission/survival_table.h"
#include "game/text/text_resource.h"

class Sky;
class Target;

class Mission : public eng::Behaviour {
 public:
  int skyID = 0;       // sky of a campaign mission
  int gameMode = 0;    // informational
  int playerID = 0;    // informational
  int sec_weapon = SecWeapon::GunsOnly;  // the player's secondary weapon in a campaign mission
  // The mission script's English name (a resource under text/en/missions/). The controller
  // puts the player's language's version into `script` before Init.
  std::string texts;
  std::optional<TextResource> script;
  std::vector<std::string> textarr;  // the script split into lines
  std::vector<Objective> objectives;
  std::vector<SurvivalWave> survivalWaves;
  int waveRepeat = 10;                           // last waves repeated after the table
  std::vector<eng::Ref<eng::Transform>> enemyTrans;  // survival spawn points
  eng::Ref<eng::Transform> homeCam;              // camera home point
  int compCamDir = 1;                            // direction of the completion camera
  std::vector<eng::Ref<Target>> criticals;       // the mission fails when any is lost
  float timeLimit = 0;                           // seconds for the whole flight; 0 or less = none
  std::string failText;                          // reason when a critical target is lost; empty = standard
  // A map's own versions of the sky choices of survival and free flight, by sky index (its
  // own time of day and weather); a missing or null entry leaves that choice to the scene's.
  std::vector<eng::Ref<Sky>> skies;

  // Splits `script` into textarr and hands each objective its title and radio lines, as many
  // radio lines as its msgs array is long. Without a script nothing happens.
  void Init();
  // The map's own version of sky choice `skyID`, or null.
  const Sky* OwnSky(int skyID) const;

  static void declare_fields(eng::Fields<Mission>& f);
};

class Objectives : public eng::Behaviour {
 public:
  float fogDensity = 0.00008f;
  std::vector<Objective> objectives;

  static void declare_fields(eng::Fields<Objectives>& f);
};

class SurvivalWaves : public eng::Behaviour {
 public:
  eng::Ref<Mission> mission;

  void awake() override;
  static void declare_fields(eng::Fields<SurvivalWaves>& f);
};
