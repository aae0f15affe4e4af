/*
 * Binds each objective field to the name it is declared under, with a unit or range where one
 * applies.
 */
#include "game/record/objective.h"

void Objective::declare_fields(eng::Fields<Objective>& f) {
  f.add("type", &Objective::type);
  f.add("texts", &Objective::texts);
  f.add("msgs", &Objective::msgs);
  f.add("waypoint", &Objective::waypoint);
  f.add("radius", &Objective::radius).units("m");
  // Counted in fixed steps, unlike timeLimit below, which is in seconds; the two are not
  // interchangeable.
  f.add("countdown", &Objective::countdown).units("steps");
  f.add("enemy", &Objective::enemy);
  f.add("friendly", &Objective::friendly);
  f.add("targets", &Objective::targets);
  f.add("initTrans", &Objective::initTrans);
  f.add("initVel", &Objective::initVel);
  f.add("throttle", &Objective::throttle).range(0, 1);
  f.add("gearState", &Objective::gearState);
  f.add("timeLimit", &Objective::timeLimit).units("s");
}
