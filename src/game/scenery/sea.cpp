/*
 * Derives both offsets from the absolute fixed time instead of adding up steps, so no error builds
 * up. With sine on one axis and cosine on the other, the pattern runs round a circle of radius 0.1
 * repeats in 2 pi / 0.5, about 12.6 s.
 */
#include "game/scenery/sea.h"

#include <cmath>

#include "engine/core/scene.h"
#include "game/scenery/own_material.h"

namespace {
constexpr float kSway = 0.1f;       // pattern repeats
constexpr float kSwayRate = 0.5f;   // radians per second
}  // namespace

void Sea::declare_fields(eng::Fields<Sea>& f) {
  f.add("scrollSpeed1", &Sea::scrollSpeed1);
  f.add("scrollSpeed2", &Sea::scrollSpeed2);
}

void Sea::fixed_update() {
  const auto t = static_cast<float>(scene().time().fixed_time());
  offset1 = kSway * std::sin(kSwayRate * t);
  offset2 = kSway * std::cos(kSwayRate * t);
  if (eng::Material* m = OwnMaterial(game_object())) m->set_texture_offset("_BumpMap", {offset1, offset2});
}
