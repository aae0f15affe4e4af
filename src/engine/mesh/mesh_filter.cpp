#include "engine/mesh/mesh_filter.h"

#include "engine/core/game_object.h"

namespace eng {

float Terrain::world_height_at(float x, float z) const {
  Vec3 origin = transform().position();
  if (!field_) return origin.y;
  return origin.y + field_->height_at(x - origin.x, z - origin.z);
}

}  // namespace eng
