#pragma once
// VehicleView: the shadow of a train or a car, beside it on its object. Once per rendered frame
// the flat marker (`shadow`) is put under the vehicle, lying along its nose: a train's just
// above its rails (0.2 m up), a car's on whatever ground, deck or water is found within 20 m
// straight below it (20 m below the car when nothing is). Hits and the destruction sound as any
// target's.
#include "game/scenery/target_view.h"

class GroundVehicle;

class VehicleView : public TargetView {
 public:
  static constexpr float kTrainShadowHeight = 0.2f;
  static constexpr float kCarShadowRay = 20;

  eng::Ref<eng::Transform> shadow;

  // Puts the shadow where it belongs now (the frame does it too).
  void PlaceShadow();

  void update() override;
  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    TargetView::declare_fields(f);
    f.add("shadow", &VehicleView::shadow);
  }

 protected:
  void awake() override;

 private:
  eng::Ref<GroundVehicle> vehicle_;
};
