/*
 * Converts route vertices to world points and wraps indices around the closed route.
 */
#include "game/combat/targets/route_mesh.h"

void RouteMesh::declare_fields(eng::Fields<RouteMesh>& f) {
  f.add("vertices", &RouteMesh::vertices).doc("the route's points in order; vertex (x, y, z) is the world point (-x, z, y)");
}

eng::Vec3 RouteMesh::point(int index) const {
  const int n = vertex_count();
  if (n == 0) return {};
  int i = index % n;
  // The remainder keeps the sign of index: with 4 points, -1 gives -1 and becomes 3.
  if (i < 0) i += n;
  return RouteVertexToWorld(vertices[static_cast<size_t>(i)]);
}

int CircleIndex(int index, int count) {
  if (index > count - 1) return index - count;
  if (index < 0) return index + count;
  return index;
}
