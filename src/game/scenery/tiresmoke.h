#pragma once
// Tiresmoke: the puff of a wheel touching down: it starts its object's particle emitter, lets it
// run for 0.2 s of game time and stops it; the puffs already out live their lives.
#include "engine/core/behaviour.h"

class Tiresmoke : public eng::Behaviour {
 public:
  static constexpr float kBurst = 0.2f;  // seconds of emission

  void update() override;

 protected:
  void start() override;

 private:
  float waited_ = 0;
  bool stopped_ = false;
};
