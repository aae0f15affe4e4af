/*
 * Reads and replaces a mesh's colours, keeping one colour per vertex in both directions.
 */
#include "game/scenery/vertex_colours.h"

std::vector<eng::Color> TakeVertexColours(eng::GameObject& go) {
  const eng::MeshFilter* mf = go.get_component<eng::MeshFilter>();
  if (!mf || !mf->mesh()) return {};
  const eng::MeshData& mesh = *mf->mesh();
  // A colour list of any other length, an empty one included, is replaced by white for every
  // vertex.
  if (mesh.colors.size() == mesh.vertex_count()) return mesh.colors;
  return std::vector<eng::Color>(mesh.vertex_count(), eng::Color::white());
}

void SetVertexColours(eng::GameObject& go, const std::vector<eng::Color>& colours) {
  eng::MeshFilter* mf = go.get_component<eng::MeshFilter>();
  if (!mf || !mf->mesh() || mf->mesh()->vertex_count() != colours.size()) return;
  // The mesh may be shared with other objects, so the colours go into a copy that this object
  // alone is given.
  auto mesh = std::make_shared<eng::MeshData>(*mf->mesh());
  mesh->colors = colours;
  mf->set_mesh(std::move(mesh));
}
