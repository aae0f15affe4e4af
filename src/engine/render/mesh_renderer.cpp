/*
 * Caches the MeshFilter and the mesh's own box, so a bounds query normally only transforms that
 * box by the current matrix.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace eng {

MeshFilter* MeshRenderer::mesh_filter() const {
  if (!filter_) filter_ = get_component<MeshFilter>();
  return filter_.get();
}

Bounds MeshRenderer::bounds() const {
  const Mat4& m = transform().local_to_world();
  MeshFilter* mf = mesh_filter();
  if (!mf || !mf->mesh()) return {m.get_translation(), m.get_translation()};
  // The cache holds a shared pointer, so the old mesh stays alive and a new one cannot reuse its
  // address and match here.
  if (bounds_of_ != mf->mesh()) {
    local_bounds_ = mf->mesh()->bounds();
    bounds_of_ = mf->mesh();
  }
  return local_bounds_.transformed(m);
}

}  // namespace eng
