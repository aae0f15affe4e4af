#pragma once
// Registers the drawing components (and the mesh components they draw) with their content
// names: Camera, Light, MeshRenderer, InstancedMeshRenderer, SeaRenderer, TerrainRenderer,
// ParticleEmitter, TrailRenderer, Billboard, MeshFilter, Terrain.
#include "engine/core/type_registry.h"

namespace eng {

void register_render_components(TypeRegistry& registry);

}  // namespace eng
