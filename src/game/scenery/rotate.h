#pragma once
// Rotate: turns its object about its own axes every frame, 1500 degrees per second per unit of
// `Axis` (a radar antenna, a wind gauge, a spinner), for the eye only.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Rotate : public eng::Behaviour {
 public:
  static constexpr float kRate = -1500;  // degrees per second per unit of Axis

  eng::Vec3 Axis;

  void update() override;
  static void declare_fields(eng::Fields<Rotate>& f);
};
