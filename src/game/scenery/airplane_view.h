#pragma once
// AirplaneView: the picture and sound of an aircraft, beside it on its object. Once per rendered
// frame it reads the aircraft and shows it: the control surfaces follow the stick, the shadow
// lies on the ground or the sea straight below, the wing-tip vapour trails thicken with the
// lift and the turn, the muzzle flashes and the guns' sound follow the firing, the engine's
// pitch follows the speed and the throttle; it plays the gear motor, the hits, the explosion
// (the burning fall replaces the engine) and the engine's return. None of it feeds back into the
// flight. The propeller turns on its own (Propeller).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "game/scenery/target_view.h"

class Airplane;

class AirplaneView : public TargetView {
 public:
  eng::Ref<eng::Transform> AroneL, AroneR;
  eng::Ref<eng::Transform> Rudder, RudderR;
  eng::Ref<eng::Transform> Vator, VatorR;
  std::vector<eng::Ref<eng::Transform>> GunFire;  // muzzle flashes, shown while firing
  eng::Ref<eng::Transform> shadow;
  std::vector<eng::Ref<eng::Transform>> trail;   // wing-tip vapour trails (TrailRenderer objects)
  std::shared_ptr<eng::Material> trailMat;       // the aircraft's own trail material; alpha = strength
  std::shared_ptr<eng::Material> trailMatO;      // the template's trail material
  std::string trailShader = "particle";          // shader trailMat is built with
  eng::ClipPtr G;   // guns
  eng::ClipPtr Gr;  // gear motor
  eng::ClipPtr E;   // engine
  eng::Ref<eng::AudioSource> GAudio;
  eng::Ref<eng::AudioSource> EAudio;
  eng::Vec3 localE;  // control-surface deflections, degrees

  // The shadow straight below the aircraft, on the ground or the sea; hidden high up.
  void UpdateShadow();
  // The trails' strength from the lift and the turn (0 for a wreck).
  float TrailStrength() const;

  void update() override;
  static void declare_fields(eng::Fields<AirplaneView>& f);

 protected:
  void awake() override;
  void start() override;
  void OnExplosion() override;

 private:
  void ShowFiring(bool on);
  void FollowEvents();

  eng::Ref<Airplane> plane_;
  bool firing_ = false;
  int gearMovesHeard_ = 0;
  int revivalsHeard_ = 0;
  int engineStartsHeard_ = 0;
};
