#pragma once
// DestroyAfter: an effect that removes itself `seconds` of game time after it appears
// (impact flashes, smoke puffs). Zero or less keeps it.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class DestroyAfter : public eng::Behaviour {
 public:
  float seconds = 2;
  static void declare_fields(eng::Fields<DestroyAfter>& f);

 protected:
  void awake() override;
};
