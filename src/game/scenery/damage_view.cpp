/*
 * Compares the running counts of the Damage with the last ones heard, so several hits between two
 * frames sound once.
 */
#include "game/scenery/damage_view.h"

#include "game/combat/targets/damage.h"
#include "game/scenery/voices.h"

void DamageView::declare_fields(eng::Fields<DamageView>& f) {
  f.add("E", &DamageView::E);
  f.add("H", &DamageView::H);
}

void DamageView::awake() { damage_ = get_component<Damage>(); }

void DamageView::start() { EAudio = AddVoice(game_object(), H, 0.4f, 1000, false); }

void DamageView::update() {
  const Damage* d = damage_.get();
  eng::AudioSource* voice = EAudio.get();
  if (!d || !voice) return;
  if (d->hitsTaken != hitsHeard_) {
    hitsHeard_ = d->hitsTaken;
    voice->set_clip(H);
    voice->play();
  }
  // Comes after the hit, so when both counts changed in one frame the shared voice is left playing
  // the explosion.
  if (d->explosions != explosionsHeard_) {
    explosionsHeard_ = d->explosions;
    voice->set_clip(E);
    voice->set_volume(1);
    voice->play();
  }
}
