#pragma once
// GroundSnap: sets its object down on a terrain when it wakes, so a building or a landmark of a
// map (a church on its rise, a lighthouse on a headland) stands on the ground wherever the
// terrain's noise put the ground, without its height written out by hand. Over the sea it
// stands on the water. Meant for what is only drawn: a collider moved after the physics world
// has taken it would be left behind.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/mesh/mesh_filter.h"

class GroundSnap : public eng::Behaviour {
 public:
  eng::Ref<eng::Terrain> terrain;
  float offset = 0;  // metres above the ground (negative: sunk into it, for a sloping site)

  void awake() override;
  static void declare_fields(eng::Fields<GroundSnap>& f);
};
