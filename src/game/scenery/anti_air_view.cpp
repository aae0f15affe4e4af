#include "game/scenery/anti_air_view.h"

#include "game/combat/weapons/anti_air.h"

void AntiAirView::declare_fields(eng::Fields<AntiAirView>& f) {
  f.add("G", &AntiAirView::G);
  f.add("GunFire", &AntiAirView::GunFire);
}

void AntiAirView::awake() { gun_ = get_component<AntiAir>(); }

void AntiAirView::start() {
  auto* voice = game_object().add_component<eng::AudioSource>();
  voice->set_play_on_awake(false);
  voice->stop();
  voice->set_spatial_blend(1);
  voice->set_max_distance(500);
  voice->set_loop(true);
  voice->set_clip(G);
  voice->set_volume(0.3f);
  GAudio = voice;
}

void AntiAirView::ShowFiring(bool on) {
  firing_ = on;
  if (eng::AudioSource* voice = GAudio.get()) {
    if (on) voice->play();
    else voice->stop();
  }
  if (eng::GameObject* flash = GunFire.get()) flash->set_active(on);
}

void AntiAirView::update() {
  if (const AntiAir* g = gun_.get(); g && g->gunOnLast != firing_) ShowFiring(g->gunOnLast);
}
