/*
 * Each view reads its weapon or the camera every frame and moves a separate marker transform,
 * doing nothing when a reference it needs is null. The torpedo's mark is switched off at start and
 * on again by the first update that finds the torpedo in the water.
 */
#include "game/scenery/weapon_views.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/combat/weapons/torpedo.h"

void RocketView::declare_fields(eng::Fields<RocketView>& f) {
  f.add("flare", &RocketView::flare).doc("the exhaust glow, turned to the camera");
}

void RocketView::update() {
  eng::Transform* glow = flare.get();
  const eng::Camera* camera = eng::Camera::main(scene());
  // With no main camera the glow keeps its last orientation.
  if (!glow || !camera) return;
  glow->look_at(camera->transform().position(), eng::Vec3::up());
}

void TorpedoView::declare_fields(eng::Fields<TorpedoView>& f) {
  f.add("shadow", &TorpedoView::shadow).doc("the mark of its run on the surface");
}

void TorpedoView::awake() { torpedo_ = get_component<Torpedo>(); }

void TorpedoView::start() {
  if (eng::Transform* s = shadow.get()) s->game_object().set_active(false);
}

void TorpedoView::update() {
  eng::Transform* s = shadow.get();
  const Torpedo* t = torpedo_.get();
  if (!s || !t || !t->inWater) return;
  if (!s->game_object().active_self()) s->game_object().set_active(true);
  const eng::Transform& me = t->transform();
  const eng::Vec3 p = me.position();
  eng::Vec3 heading = me.forward();
  // Dropping the vertical part keeps the mark level while the torpedo dives or climbs: a forward
  // of (0.6, -0.8, 0) leaves a heading along +x.
  heading.y = 0;
  s->set_position_and_rotation({p.x, 0, p.z}, eng::Quat::look_rotation(heading, eng::Vec3::up()));
}
