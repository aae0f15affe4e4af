#pragma once
// AntiAirView: the sound and muzzle flash of an aimed gun, beside its AntiAir. Once per rendered
// frame the gun's voice plays and its flash shows while the gun fired in the last step.
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class AntiAir;

class AntiAirView : public eng::Behaviour {
 public:
  eng::ClipPtr G;                     // the gun
  eng::Ref<eng::AudioSource> GAudio;  // made at start
  eng::Ref<eng::GameObject> GunFire;  // muzzle flash, optional

  void update() override;
  static void declare_fields(eng::Fields<AntiAirView>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  void ShowFiring(bool on);

  eng::Ref<AntiAir> gun_;
  bool firing_ = false;
};
