/*
 * Turns the gun's per-step firing flag into a start or a stop: the flag is compared with the state
 * last shown, and voice and flash are switched together when the two differ.
 */
#include "game/scenery/anti_air_view.h"

#include "game/combat/weapons/anti_air.h"
#include "game/scenery/voices.h"

void AntiAirView::declare_fields(eng::Fields<AntiAirView>& f) {
  f.add("G", &AntiAirView::G);
  f.add("GunFire", &AntiAirView::GunFire);
}

void AntiAirView::awake() { gun_ = get_component<AntiAir>(); }

void AntiAirView::start() { GAudio = AddVoice(game_object(), G, 0.3f, 500, true); }

void AntiAirView::ShowFiring(bool on) {
  firing_ = on;
  if (eng::AudioSource* voice = GAudio.get()) {
    if (on) voice->play();
    else voice->stop();
  }
  if (eng::GameObject* flash = GunFire.get()) flash->set_active(on);
}

void AntiAirView::update() {
  // Acting only on a change keeps play() from being called again every frame of a long burst.
  if (const AntiAir* g = gun_.get(); g && g->gunOnLast != firing_) ShowFiring(g->gunOnLast);
}
