/*
 * Extends the base view's awake, start and update, calling the base version first in each. Start
 * gathers the wake's materials and opacities in step, so index k in fadeMats_ and fadeBase_ means
 * the same part. Update then compares the ship's alpha and broadside count with the values it last
 * handled and acts on a difference, reading the ship without changing it.
 */
#include "game/scenery/ship_view.h"

#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "game/combat/targets/target_ship.h"
#include "game/scenery/voices.h"

namespace {
constexpr float kGunVolume = 0.4f;
constexpr float kGunRange = 4000;
}  // namespace

void ShipView::awake() {
  TargetView::awake();
  ship_ = get_component<TargetShip>();
}

void ShipView::start() {
  TargetView::start();
  if (C) CAudio = AddVoice(game_object(), C, kGunVolume, kGunRange, false);
  // Own copies, so that one ship's wake fading leaves the others' alone.
  for (auto& part : fadeObjects)
    if (eng::Transform* t = part.get())
      if (auto* r = t->game_object().get_component<eng::Renderer>()) {
        fadeMats_.push_back(&r->material());
        fadeBase_.push_back(fadeMats_.back()->color().a);
      }
  // Broadsides fired before this view started count as heard, so the first frame doesn't play a
  // stale shot.
  if (const TargetShip* s = ship_.get()) broadsidesHeard_ = s->broadsides;
  PlaceMarker();
}

void ShipView::PlaceMarker() {
  eng::Transform* marker = shadow.get();
  const TargetShip* s = ship_.get();
  if (!marker || !s) return;
  const eng::Vec3 p = s->transform().position();
  // The marker is a flat piece in its own x-y plane: its forward looks up, its up runs astern.
  marker->set_position_and_rotation({p.x, 0, p.z}, eng::Quat::look_rotation(eng::Vec3::up(), -s->transform().forward()));
}

void ShipView::update() {
  TargetView::update();
  const TargetShip* s = ship_.get();
  if (!s) return;
  if (!s->isDead) {
    offsetV += scrollSpeedV * scene().time().delta_time();
    // Dropping one whole repeat keeps the offset small without a visible jump: 1.01 becomes 0.01.
    if (offsetV > 1) offsetV -= 1;
    if (!fadeMats_.empty()) fadeMats_[0]->set_main_texture_offset({0, offsetV});
  }
  // Colours are written on a change of alpha alone. Scaling from the stored base rather than the
  // current colour keeps the fade from compounding: base 0.6 at alpha 0.5 gives 0.3 however many
  // steps led there.
  if (s->alpha != alphaShown_) {
    alphaShown_ = s->alpha;
    for (size_t k = 0; k < fadeMats_.size(); ++k)
      fadeMats_[k]->set_color(fadeMats_[k]->color().with_alpha(fadeBase_[k] * alphaShown_));
  }
  PlaceMarker();
  // The test is for a difference, so two broadsides within one frame start the sound once.
  if (s->broadsides != broadsidesHeard_) {
    broadsidesHeard_ = s->broadsides;
    if (eng::AudioSource* voice = CAudio.get()) voice->play();
  }
}
