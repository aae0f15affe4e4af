#include "game/scenery/damage_view.h"

#include "game/combat/targets/damage.h"

void DamageView::declare_fields(eng::Fields<DamageView>& f) {
  f.add("E", &DamageView::E);
  f.add("H", &DamageView::H);
}

void DamageView::awake() { damage_ = get_component<Damage>(); }

void DamageView::start() {
  auto* voice = game_object().add_component<eng::AudioSource>();
  voice->set_play_on_awake(false);
  voice->stop();
  voice->set_spatial_blend(1);
  voice->set_max_distance(1000);
  voice->set_loop(false);
  voice->set_clip(H);
  voice->set_volume(0.4f);
  EAudio = voice;
}

void DamageView::update() {
  const Damage* d = damage_.get();
  eng::AudioSource* voice = EAudio.get();
  if (!d || !voice) return;
  if (d->hitsTaken != hitsHeard_) {
    hitsHeard_ = d->hitsTaken;
    voice->set_clip(H);
    voice->play();
  }
  if (d->explosions != explosionsHeard_) {
    explosionsHeard_ = d->explosions;
    voice->set_clip(E);
    voice->set_volume(1);
    voice->play();
  }
}
