#pragma once
// Objective: one step of a mission's script, a plain record. Its integer `type` selects how the
// mission controller prepares it and when it is complete; the meaning of most other fields
// depends on the type (waypoint and landing markers, enemies to destroy, units to protect, the
// number of survivors allowed in `gearState`, ...).
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

struct Objective {
  int type = 0;
  std::string texts;              // opening line or cinematic caption
  std::vector<std::string> msgs;  // radio lines, or the objective label in msgs[0]
  eng::Ref<eng::Transform> waypoint;
  float radius = 0;
  int countdown = 120;            // fixed steps of the message timer
  std::vector<eng::Ref<eng::GameObject>> enemy;
  std::vector<eng::Ref<eng::GameObject>> friendly;
  std::vector<eng::Ref<eng::GameObject>> targets;
  eng::Ref<eng::Transform> initTrans;
  eng::Vec3 initVel;
  float throttle = 0;
  int gearState = 0;
  float timeLimit = 0;            // seconds; -1 continues the previous objective's clock

  static void declare_fields(eng::Fields<Objective>& f);
};
