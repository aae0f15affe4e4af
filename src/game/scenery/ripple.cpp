/*
 * Prepares the growth and the vertex colours at start, then enlarges and fades the ring each fixed
 * step.
 */
#include "game/scenery/ripple.h"

#include "engine/core/scene.h"
#include "game/scenery/vertex_colours.h"

void Ripple::declare_fields(eng::Fields<Ripple>& f) {
  f.add("ripple", &Ripple::ripple);
  f.add("alpha", &Ripple::alpha).range(0, 1).doc("alpha of the first step");
}

void Ripple::start() {
  if (!ripple) ripple = &transform();
  scale = eng::Vec3{kGrowth, kGrowth, kGrowth};
  mesh = ripple->game_object().get_component<eng::MeshFilter>();
  colors = TakeVertexColours(ripple->game_object());
  scene().destroy(&game_object(), kLifetime);
}

void Ripple::fixed_update() {
  eng::Transform* r = ripple.get();
  if (!r) return;
  // Growth is added, not multiplied: ten steps add 1.5 to each axis.
  r->set_local_scale(r->local_scale() + scale);
  for (eng::Color& c : colors) c.a = alpha;
  SetVertexColours(r->game_object(), colors);
  // Lowered after the colours are written, so the first step shows the starting alpha in full;
  // from 1 it goes on to 0.95 and 0.9025.
  alpha *= kFade;
}
