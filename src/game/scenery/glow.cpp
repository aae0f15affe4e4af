/*
 * Keeps its own list of vertex colours, scales it and writes it back each fixed step, so the fade
 * compounds: 0.6, then 0.42, then 0.294.
 */
#include "game/scenery/glow.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/scenery/vertex_colours.h"

void Glow::start() {
  if (eng::Camera* c = eng::Camera::main(scene())) GameCam = &c->transform();
  FaceCamera();
  mesh = get_component<eng::MeshFilter>();
  // Has to come before the first Dim, which scales this list.
  colors = TakeVertexColours(game_object());
  Dim(kStart);
}

void Glow::fixed_update() {
  Dim(kFade);
  FaceCamera();
}

void Glow::FaceCamera() {
  if (const eng::Transform* cam = GameCam.get()) transform().look_at(cam->position(), eng::Vec3::up());
}

void Glow::Dim(float keep) {
  for (eng::Color& c : colors) c = eng::Color{c.r * keep, c.g * keep, c.b * keep, c.a * keep};
  SetVertexColours(game_object(), colors);
}
