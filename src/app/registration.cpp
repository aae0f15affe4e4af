#include "app/registration.h"

#include "app/sample_probes.h"

#include "engine/audio/audio_components.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/register.h"

namespace app {

void register_all_components(eng::TypeRegistry& registry) {
  registry.add<eng::MeshFilter>("MeshFilter");
  registry.add<eng::Terrain>("Terrain");
  eng::register_audio_components(registry);
  eng::register_physics_components(registry);
  eng::register_ui_components(registry);
  register_sample_components(registry);
}

}  // namespace app
