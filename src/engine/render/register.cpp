/*
 * Fills the type registry with the component types used for drawing, each under its content name,
 * starting with the mesh components through their own function.
 */
#include "engine/render/register.h"

#include "engine/mesh/mesh_filter.h"
#include "engine/render/camera.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/sea_renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/terrain_scatter.h"
#include "engine/render/trail_renderer.h"

namespace eng {

void register_render_components(TypeRegistry& r) {
  register_mesh_components(r);
  // Content refers to components by these strings, so changing one breaks the scenes that use it,
  // even if the class keeps its name.
  r.add<Camera>("Camera");
  r.add<Light>("Light");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<InstancedMeshRenderer>("InstancedMeshRenderer");
  r.add<SeaRenderer>("SeaRenderer");
  r.add<TerrainRenderer>("TerrainRenderer");
  r.add<ParticleEmitter>("ParticleEmitter");
  r.add<TrailRenderer>("TrailRenderer");
  r.add<Billboard>("Billboard");
  r.add<TerrainScatter>("TerrainScatter");
}

}  // namespace eng
