#pragma once
// DamageView: the sound of a Damage, beside it on its object: the hit clip for a hit it stood,
// the explosion for its destruction, once per rendered frame.
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Damage;

class DamageView : public eng::Behaviour {
 public:
  eng::ClipPtr E;  // explosion
  eng::ClipPtr H;  // hit
  eng::Ref<eng::AudioSource> EAudio;  // made at start

  void update() override;
  static void declare_fields(eng::Fields<DamageView>& f);

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Ref<Damage> damage_;
  int hitsHeard_ = 0;
  int explosionsHeard_ = 0;
};
