#pragma once
// Sea: sways the sea's wave pattern in a slow circle each fixed step (offsets of its material's
// "_BumpMap"), on the sea's own copy of its material.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Sea : public eng::Behaviour {
 public:
  float scrollSpeed1 = 0, scrollSpeed2 = 0;  // kept for content; not read
  float offset1 = 0, offset2 = 0;

  void fixed_update() override;
  static void declare_fields(eng::Fields<Sea>& f);
};
