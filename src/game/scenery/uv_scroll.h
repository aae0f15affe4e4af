#pragma once
// UVscroll: slides its renderer's main texture each frame (running water, foam on a shore, a
// moving belt), on the renderer's own copy of its material.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class UVscroll : public eng::Behaviour {
 public:
  float scrollSpeedU = 0, scrollSpeedV = 0;  // texture repeats per second
  float offsetU = 0, offsetV = 0;

  void update() override;
  static void declare_fields(eng::Fields<UVscroll>& f);
};
