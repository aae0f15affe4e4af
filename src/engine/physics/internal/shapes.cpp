/*
 * Turns a shape description and a world scale into a Bullet collision shape, together with the
 * volume, centre of mass and per-kilogram inertia that a body needs. build_shape clears the
 * result, places the scaled centre in the offset and picks a case: boxes, spheres and capsules are
 * computed in place, while meshes and terrain go to their own builders. Meshes share one scaling
 * step and take their mass data from their bounding box. Triangle and terrain shapes read vertex
 * or height memory that the result owns or shares, so the two must live together.
 */
#include "internal/shapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace eng::detail {

namespace {

constexpr float kMinExtent = 1e-3f;  // shapes thinner than this are widened to it

Vec3 abs3(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Solid box of uniform density, from full edge lengths rather than half extents: edges of 1, 2 and
// 2 give (4 + 4) / 12 = 0.667 about x.
Vec3 box_unit_inertia(Vec3 full) {
  return Vec3{full.y * full.y + full.z * full.z, full.x * full.x + full.z * full.z,
              full.x * full.x + full.y * full.y} * (1.0f / 12.0f);
}

// Mass data of anything we only know by its bounding box (hulls, triangle meshes, terrain).
void box_mass_from_points(const std::vector<btScalar>& xyz, BuiltShape& out) {
  // Reads the first point unchecked, so the list must not be empty; scaled_points returns false
  // for an empty one.
  Vec3 lo{xyz[0], xyz[1], xyz[2]}, hi = lo;
  for (size_t i = 0; i + 2 < xyz.size(); i += 3) {
    Vec3 p{xyz[i], xyz[i + 1], xyz[i + 2]};
    lo = Vec3::min(lo, p);
    hi = Vec3::max(hi, p);
  }
  // A flat mesh still gets a non-zero volume: a 2 by 3 sheet with no thickness counts as 2 * 0.001
  // * 3 = 0.006.
  Vec3 full = Vec3::max(hi - lo, Vec3{kMinExtent, kMinExtent, kMinExtent});
  out.mass_center = (lo + hi) * 0.5f;
  out.volume = full.x * full.y * full.z;
  out.unit_inertia = box_unit_inertia(full);
}

// Keeps the sign of the scale, so a mirrored object gets mirrored points. One non-finite
// coordinate rejects the whole mesh and leaves xyz partly filled.
bool scaled_points(const MeshData& mesh, Vec3 scale, std::vector<btScalar>& xyz) {
  xyz.clear();
  xyz.reserve(mesh.positions.size() * 3);
  for (const Vec3& p : mesh.positions) {
    Vec3 s = Vec3::scale(p, scale);
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) return false;
    xyz.push_back(s.x);
    xyz.push_back(s.y);
    xyz.push_back(s.z);
  }
  return !xyz.empty();
}

bool build_hull(const MeshData& mesh, Vec3 scale, BuiltShape& out, std::string& why) {
  if (!scaled_points(mesh, scale, out.vertices)) {
    why = "the mesh has no usable vertices";
    return false;
  }
  auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(), static_cast<int>(out.vertices.size() / 3),
                                                  static_cast<int>(3 * sizeof(btScalar)));
  hull->optimizeConvexHull();
  hull->setMargin(0.02f);
  // The hull shape holds its own copy of the points, so the scaled list can be freed, but not
  // before the bounding box has been read from it.
  box_mass_from_points(out.vertices, out);
  out.vertices.clear();
  out.vertices.shrink_to_fit();
  out.shape = std::move(hull);
  return true;
}

bool build_triangles(const MeshData& mesh, Vec3 scale, BuiltShape& out, std::string& why) {
  if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) {
    why = "the mesh has no triangles";
    return false;
  }
  if (!scaled_points(mesh, scale, out.vertices)) {
    why = "the mesh has no usable vertices";
    return false;
  }
  out.indices.reserve(mesh.indices.size());
  for (uint32_t i : mesh.indices) {
    if (i >= mesh.positions.size()) {
      why = "a triangle index is past the end of the vertices";
      return false;
    }
    out.indices.push_back(static_cast<int>(i));
  }
  // Bullet stores these pointers without copying, so neither vector may grow or be cleared while
  // the shape exists. Moving the BuiltShape is fine, as a moved vector keeps its buffer.
  out.mesh_interface = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(out.vertices.size() / 3), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh_interface.get(), true, true);
  out.concave = true;
  box_mass_from_points(out.vertices, out);
  return true;
}

bool build_terrain(const ShapeDesc& desc, Vec3 scale, BuiltShape& out, std::string& why) {
  if (!desc.field || !desc.field->valid()) {
    why = "the terrain has no valid height field";
    return false;
  }
  const HeightField& f = *desc.field;
  for (float h : f.heights)
    if (!std::isfinite(h)) {
      why = "the height field holds a non-finite height";
      return false;
    }
  float lo = f.min_height(), hi = f.max_height();
  auto shape = std::make_unique<btHeightfieldTerrainShape>(f.columns, f.rows, f.heights.data(), lo, hi, 1, false);
  Vec3 s = abs3(scale);
  // There is one cell fewer than there are samples: 51 columns over a size of 100 are 2 apart.
  float dx = f.size_x / static_cast<float>(f.columns - 1), dz = f.size_z / static_cast<float>(f.rows - 1);
  shape->setLocalScaling(btVector3(dx * s.x, s.y, dz * s.z));
  shape->buildAccelerator();
  // The Bullet shape reads the heights in place, and this shared pointer keeps them allocated for
  // as long as the result lives.
  out.field = desc.field;
  out.concave = true;
  // Bullet centres a height field on the middle of its height range: lift it back so that
  // heights stay metres above the object's origin.
  out.offset.position.y += 0.5f * (lo + hi) * s.y;
  Vec3 full{f.size_x * s.x, std::max((hi - lo) * s.y, kMinExtent), f.size_z * s.z};
  out.volume = full.x * full.y * full.z;
  out.unit_inertia = box_unit_inertia(full);
  out.shape = std::move(shape);
  return true;
}

}  // namespace

// On false, out may be half filled and must not be used.
bool build_shape(const ShapeDesc& desc, Vec3 scale, bool as_convex, BuiltShape& out, std::string& why) {
  out = BuiltShape{};
  Vec3 s = abs3(scale);
  // The centre uses the signed scale, so mirroring moves it to the other side, while the sizes
  // below use absolute values.
  out.offset.position = Vec3::scale(desc.center, scale);
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      Vec3 full = Vec3::max(Vec3::scale(abs3(desc.size), s), Vec3{kMinExtent, kMinExtent, kMinExtent});
      Vec3 half = full * 0.5f;
      auto box = std::make_unique<btBoxShape>(to_bt(half));
      // The margin lies inside a box; keep it small for thin boxes so their size stays true.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      out.volume = full.x * full.y * full.z;
      out.unit_inertia = box_unit_inertia(full);
      out.shape = std::move(box);
      return true;
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      float r = std::max(std::fabs(desc.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      out.shape = std::make_unique<btSphereShape>(r);
      out.volume = 4.0f / 3.0f * kPi * r * r * r;
      float i = 0.4f * r * r;
      out.unit_inertia = {i, i, i};
      return true;
    }
    case ShapeDesc::Kind::Capsule: {
      // Clamping keeps the axis valid as an index into the scale and the inertia below.
      int axis = std::clamp(desc.direction, 0, 2);
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(std::fabs(desc.radius) * across, kMinExtent);
      float h = std::fabs(desc.height) * s[axis];
      // The described height runs from tip to tip, while Bullet wants the distance between the cap
      // centres. Height 2 with radius 0.5 gives 1; height 0.8 gives 0, which is a sphere.
      float cyl = std::max(0.0f, h - 2.0f * r);
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, cyl);
      else out.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      float v_cyl = kPi * r * r * cyl, v_caps = 4.0f / 3.0f * kPi * r * r * r;
      out.volume = v_cyl + v_caps;
      // Uniform density splits the mass by volume. With radius 0.5 and cylinder length 1, the
      // cylinder takes 0.6 and the caps 0.4, so the inertia is 0.115 along the axis and 0.3025
      // across it.
      float wc = v_cyl / out.volume, ws = v_caps / out.volume;
      float along = wc * 0.5f * r * r + ws * 0.4f * r * r;
      float perp = wc * (0.25f * r * r + cyl * cyl / 12.0f) +
                   ws * (0.4f * r * r + 0.25f * cyl * cyl + 0.375f * cyl * r);
      out.unit_inertia = {perp, perp, perp};
      out.unit_inertia[axis] = along;
      return true;
    }
    case ShapeDesc::Kind::ConvexMesh:
    case ShapeDesc::Kind::TriangleMesh:
      if (!desc.mesh) {
        why = "there is no MeshFilter mesh on the object";
        return false;
      }
      if (desc.kind == ShapeDesc::Kind::ConvexMesh || as_convex) return build_hull(*desc.mesh, scale, out, why);
      return build_triangles(*desc.mesh, scale, out, why);
    case ShapeDesc::Kind::Terrain:
      return build_terrain(desc, scale, out, why);
    case ShapeDesc::Kind::None:
      break;
  }
  why = "the collider has no shape";
  return false;
}

}  // namespace eng::detail
