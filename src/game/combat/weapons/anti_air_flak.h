#pragma once
// AntiAirFlak: flak bursts at random around its object, 400 m across and 100 m up and down,
// every 10 to 60 steps. Purely visual: it deals no damage.
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class AntiAirFlak : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> explosion;  // burst effect template
  eng::Ref<eng::GameObject> thisExplosion;
  eng::Vec3 pos;
  int randCount = 0;  // steps until the next burst
  float cc = 0;       // the last noise sample

  void fixed_update() override;
  static void declare_fields(eng::Fields<AntiAirFlak>& f);

 protected:
  void start() override;
};
