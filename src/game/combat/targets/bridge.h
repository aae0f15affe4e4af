#pragma once
// Bridge: one span of a bridge, a Target on a kinematic body. Destroyed, its intact model
// (`live`) gives way to the broken one (`dead`), and the span, now a loose body, rises a little,
// tips and falls; once below 5 m it slows strongly in the water (`isWater`), and below 2 m it
// settles for good (its body kinematic again). The wreck stays. Its sounds are its TargetView's,
// the second destruction sound played lower (BPitch 0.7).
#include "game/combat/targets/target.h"

class Bridge : public Target {
 public:
  static constexpr float kWaterHeight = 5;   // m: in the water from here down
  static constexpr float kSettleHeight = 2;  // m: settled from here down

  eng::Ref<eng::GameObject> splash;  // kept for content; nothing shows it
  bool isWater = false;              // the wreck has reached the water
  eng::Vec3 wpv;                     // kept for content

  void Explode() override;
  void fixed_update() override;

  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    Target::declare_fields(f);
    f.add("splash", &Bridge::splash);
  }
};
