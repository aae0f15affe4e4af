/*
 * Sets the object's height once, from the terrain under its own x and z.
 */
#include "game/scenery/ground_snap.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace {
constexpr float kSeaLevel = 0;
}

void GroundSnap::awake() {
  const eng::Terrain* t = terrain.get();
  if (!t) return;
  eng::Vec3 p = transform().position();
  // Over a sea bed at -12 the sea's 0 wins. The offset is added afterwards, so a negative one
  // still sinks the object.
  p.y = std::max(t->world_height_at(p.x, p.z), kSeaLevel) + offset;
  transform().set_position(p);
}

void GroundSnap::declare_fields(eng::Fields<GroundSnap>& f) {
  f.add("terrain", &GroundSnap::terrain).doc("the terrain to stand on");
  f.add("offset", &GroundSnap::offset).range(-100, 1000).units("m").doc("height above the ground");
}
