/*
 * Detects events by comparing the target's running counts with the last ones heard, then hands
 * them to the virtual OnHit and OnExplosion. Both share the XAudio voice, so each sets clip,
 * volume and range again before playing.
 */
#include "game/scenery/target_view.h"

#include "game/combat/targets/target.h"
#include "game/scenery/voices.h"

namespace {
constexpr int kHeavyHit = 100;  // a hit this strong sounds like an explosion
}  // namespace

void TargetView::awake() { target_ = get_component<Target>(); }

void TargetView::start() {
  if (!XAudio) XAudio = AddVoice(game_object(), nullptr, 0.4f, 1000, false);
  XAudio->set_clip(H);
  if (const Target* t = target_.get()) {
    // Starts from the present counts, so hits and explosions from before the view started stay
    // silent.
    hitsHeard_ = t->hitsTaken;
    explosionsHeard_ = t->explosions;
  }
}

void TargetView::update() {
  const Target* t = target_.get();
  if (!t) return;
  // Several hits in one frame give one sound, at the strength of the last. Hits come before
  // explosions, so when both fall in one frame the explosion's clip is the one left on the shared
  // voice.
  if (t->hitsTaken != hitsHeard_) {
    hitsHeard_ = t->hitsTaken;
    OnHit(t->lastHitStrength);
  }
  if (t->explosions != explosionsHeard_) {
    explosionsHeard_ = t->explosions;
    OnExplosion();
  }
}

void TargetView::OnHit(int strength) {
  // The threshold is inclusive: strength 100 picks X at volume 0.5, while 99 picks H at 0.4.
  const eng::ClipPtr& clip = strength >= kHeavyHit ? X : H;
  eng::AudioSource* voice = XAudio.get();
  if (!clip || !voice) return;
  voice->set_clip(clip);
  voice->set_volume(strength >= kHeavyHit ? 0.5f : 0.4f);
  voice->set_max_distance(1000);
  voice->play();
}

void TargetView::OnExplosion() {
  if (eng::AudioSource* voice = XAudio.get()) {
    voice->set_clip(X);
    voice->set_volume(1);
    voice->set_max_distance(1000);
    voice->play();
  }
  if (eng::AudioSource* second = BAudio.get()) {
    second->set_clip(B);
    second->set_pitch(BPitch);
    second->play();
  }
}
