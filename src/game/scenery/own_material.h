#pragma once
// The first material of an object's renderer, as the renderer's own copy: scenery that animates
// a material (offsets, tints) never changes the ones other objects share.
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

inline eng::Material* OwnMaterial(eng::GameObject& go) {
  eng::Renderer* r = go.get_component<eng::Renderer>();
  return r ? &r->material() : nullptr;
}
