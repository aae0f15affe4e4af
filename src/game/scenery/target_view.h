#pragma once
// TargetView: the sound of a Target, beside it on its object. Once per rendered frame it follows
// the target's counts of hits and destructions: a hit it stood plays the hit clip (the heavy
// one for a strong hit), a destruction the explosion and, with a second voice, the fire. The
// target never waits for it; a scene without sound loses nothing but the sound.
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class Target;

class TargetView : public eng::Behaviour {
 public:
  eng::ClipPtr X;  // explosion and heavy hit
  eng::ClipPtr H;  // ordinary hit
  eng::ClipPtr B;  // second destruction sound
  eng::Ref<eng::AudioSource> XAudio;  // the hit and explosion voice (made at start when missing)
  eng::Ref<eng::AudioSource> BAudio;  // the second destruction sound's voice, optional
  float BPitch = 1;                   // the second sound's pitch (a bridge's groan is lower)

  template <class Self>
  static void declare_fields(eng::Fields<Self>& f) {
    f.add("X", &TargetView::X);
    f.add("H", &TargetView::H);
    f.add("B", &TargetView::B);
    f.add("XAudio", &TargetView::XAudio);
    f.add("BAudio", &TargetView::BAudio);
    f.add("BPitch", &TargetView::BPitch).range(0.1, 4);
  }

  void update() override;

 protected:
  void awake() override;
  void start() override;
  virtual void OnHit(int strength);
  virtual void OnExplosion();

  eng::Ref<Target> target_;

 private:
  int hitsHeard_ = 0;
  int explosionsHeard_ = 0;
};
