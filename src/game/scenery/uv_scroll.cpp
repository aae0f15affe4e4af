/*
 * Advances each offset by speed times frame time, so the pace doesn't depend on the frame rate,
 * and writes both to the material together. Past 1 an offset loses one repeat, which keeps it
 * small: 1.02 becomes 0.02.
 */
#include "game/scenery/uv_scroll.h"

#include "engine/core/scene.h"
#include "game/scenery/own_material.h"

namespace {
// Offsets run 0..1; one whole repeat is the same picture.
float Wrap(float offset) { return offset > 1 ? offset - 1 : offset; }
}  // namespace

void UVscroll::declare_fields(eng::Fields<UVscroll>& f) {
  f.add("scrollSpeedU", &UVscroll::scrollSpeedU).units("repeats/s");
  f.add("scrollSpeedV", &UVscroll::scrollSpeedV).units("repeats/s");
}

void UVscroll::update() {
  const float dt = scene().time().delta_time();
  offsetU = Wrap(offsetU + scrollSpeedU * dt);
  offsetV = Wrap(offsetV + scrollSpeedV * dt);
  if (eng::Material* m = OwnMaterial(game_object())) m->set_main_texture_offset({offsetU, offsetV});
}
