#pragma once
// Turns a collider's ShapeDesc into a Bullet shape at the collider's world scale, with what a
// body needs for its mass properties. Internal to the physics module.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "internal/bullet_math.h"

namespace eng::detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  // Triangle meshes keep their scaled copy of the mesh; terrains keep the heights alive.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_interface;
  std::shared_ptr<const HeightField> field;

  Pose offset;            // the Bullet shape's frame inside the collider's frame
  bool concave = false;   // triangle mesh or terrain: static and kinematic bodies only
  float volume = 0.0f;    // m^3, for the body's mass split
  Vec3 mass_center;       // in the shape's frame
  Vec3 unit_inertia;      // diagonal inertia per kg about mass_center, shape axes
};

// `as_convex` turns a triangle mesh into its convex hull (dynamic bodies). False with a
// reason when the description yields no usable shape (no mesh, an invalid height field).
bool build_shape(const ShapeDesc& desc, Vec3 scale, bool as_convex, BuiltShape& out, std::string& why);

}  // namespace eng::detail
