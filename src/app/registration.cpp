#include "app/registration.h"

#include "engine/mesh/mesh_filter.h"

namespace app {

void register_all_components(eng::TypeRegistry& registry) {
  registry.add<eng::MeshFilter>("MeshFilter");
  registry.add<eng::Terrain>("Terrain");
}

}  // namespace app
