#pragma once
// Ripple: a ring spreading where something touched the water. Each fixed step it grows by
// `scale` and its vertex colours take the alpha, which then loses 5 %; it is gone after 2 s
// whatever is left of it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/mesh/mesh_filter.h"

class Ripple : public eng::Behaviour {
 public:
  static constexpr float kGrowth = 0.15f;    // local scale added per step on each axis
  static constexpr float kFade = 0.95f;      // alpha kept per step
  static constexpr float kLifetime = 2.0f;   // seconds

  eng::Ref<eng::Transform> ripple;  // what grows (this object unless set)
  eng::Vec3 scale;
  float alpha = 1;                  // content: the starting alpha
  eng::Ref<eng::MeshFilter> mesh;
  std::vector<eng::Color> colors;

  void fixed_update() override;
  static void declare_fields(eng::Fields<Ripple>& f);

 protected:
  void start() override;
};
