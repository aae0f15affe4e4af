#pragma once
// RouteMesh: the route that ships, trains and cars follow, as the vertex list of a mesh: its
// vertices, in order, are the points of a closed route (after the last comes the first again).
// The routes are drawn in a modelling tool whose axes differ from the world's: vertex (x, y, z)
// stands for the world point (-x, z, y), so a vertex's z is the point's height. The route is
// in world space whatever the object carrying it; several vehicles (a convoy, a train's
// wagons) may share one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

class RouteMesh : public eng::Component {
 public:
  std::vector<eng::Vec3> vertices;

  int vertex_count() const { return static_cast<int>(vertices.size()); }
  // The world point of vertex `index` (wrapped into the list whatever its value); the origin
  // for an empty route.
  eng::Vec3 point(int index) const;

  static void declare_fields(eng::Fields<RouteMesh>& f);
};

// An index one step outside 0..count-1 wrapped back in: above count - 1 it becomes
// index - count, below 0 index + count; any other stays.
int CircleIndex(int index, int count);
// The world point a route vertex stands for.
inline eng::Vec3 RouteVertexToWorld(eng::Vec3 v) { return {-v.x, v.z, v.y}; }
