#pragma once
// The collider shapes. Sizes are in the object's local units and follow its scale.
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c);
  Vec3 size() const { return size_; }
  void set_size(Vec3 s);  // each axis >= 0
  ShapeDesc shape_desc() const override;
  static void declare_fields(Fields<BoxCollider>& f);

 private:
  Vec3 center_;
  Vec3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c);
  float radius() const { return radius_; }
  void set_radius(float r);  // >= 0
  ShapeDesc shape_desc() const override;
  static void declare_fields(Fields<SphereCollider>& f);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
};

// A capsule along one local axis; height is end to end, so a height below twice the radius
// gives a sphere.
class CapsuleCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c);
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  int direction() const { return direction_; }
  void set_direction(int axis);  // 0 x, 1 y, 2 z
  ShapeDesc shape_desc() const override;
  static void declare_fields(Fields<CapsuleCollider>& f);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// The mesh of the MeshFilter on the same object (a new mesh there rebuilds the shape). Convex:
// the convex hull of its vertices, usable on any body. Not convex: the triangles themselves,
// for static and kinematic bodies only; on a dynamic body such a collider is simulated by its
// convex hull instead (with one warning), since Bullet cannot move concave triangle meshes.
class MeshCollider : public Collider {
 public:
  bool convex() const { return convex_; }
  void set_convex(bool c);
  ShapeDesc shape_desc() const override;
  static void declare_fields(Fields<MeshCollider>& f);

 private:
  bool convex_ = false;
};

// The height field of the Terrain component on the same object (centred on the object in x
// and z). Static or kinematic only: on a dynamic body it is left out, with a warning.
class TerrainCollider : public Collider {
 public:
  ShapeDesc shape_desc() const override;
  static void declare_fields(Fields<TerrainCollider>& f) { Collider::declare_fields(f); }
};

}  // namespace eng
