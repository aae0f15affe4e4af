#pragma once
// Colliders give objects a shape for contacts, triggers and raycasts. The colliders of a body's
// object and of its children form the body's compound shape; a collider with no Rigidbody
// above it is a static body of its own. Each collider uses its object's layer (see
// physics_settings.h for how the collision matrix applies).
//
// Triggers (is_trigger) report on_trigger_enter/exit instead of pushing; rays never hit them.
// Enabling or disabling a collider, or changing is_trigger or its shape at run time, rebuilds
// its body's compound and mass properties while the body keeps its motion.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/mesh/height_field.h"
#include "engine/mesh/mesh_data.h"
#include "engine/physics/physics_handle.h"

namespace eng {

class Rigidbody;

// Surface properties. Bullet's solver knows a single friction coefficient: a contact uses the
// mean of the two sides' dynamic_friction; static_friction is kept for content and for callers
// that want it. Bounciness (0..1) combines by the mean too.
struct PhysicMaterial {
  float dynamic_friction = 0.6f;
  float static_friction = 0.6f;
  float bounciness = 0.0f;
  bool operator==(const PhysicMaterial&) const = default;
  static void declare_fields(Fields<PhysicMaterial>& f);
};

// What a collider's shape is, in the collider's own frame and units (before its object's
// scale). The world turns it into a Bullet shape; components never see Bullet.
struct ShapeDesc {
  enum class Kind { None, Box, Sphere, Capsule, ConvexMesh, TriangleMesh, Terrain };
  Kind kind = Kind::None;
  Vec3 center;
  Vec3 size;            // box
  float radius = 0.0f;  // sphere, capsule
  float height = 0.0f;  // capsule, end to end
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const MeshData> mesh;      // convex or triangle mesh
  std::shared_ptr<const HeightField> field;  // terrain
  const Component* source = nullptr;         // the mesh filter or terrain it came from
  uint32_t source_version = 0;               // and that component's version
};

class Collider : public Component {
 public:
  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void set_material(const PhysicMaterial& m);  // values are clamped to >= 0, bounciness to 1
  void set_dynamic_friction(float f);
  void set_static_friction(float f);
  void set_bounciness(float b);

  // The body this collider belongs to right now (null for a static collider).
  Rigidbody* attached_rigidbody() const;
  // World-space bounding box of the shape as the world last built it (empty when unregistered).
  Bounds bounds() const;

  virtual ShapeDesc shape_desc() const = 0;

  template <class Self>
  static void declare_fields(Fields<Self>& f) {
    f.property("is_trigger", &Collider::is_trigger, &Collider::set_is_trigger);
    f.property("material", &Collider::material, &Collider::set_material);
  }

 protected:
  // Subclasses call this from their shape setters.
  void shape_changed();
  void on_enable() override;
  void on_disable() override;
  void on_layer_changed() override;
  void on_transform_parent_changed() override;

 private:
  friend struct detail::Access;
  bool is_trigger_ = false;
  PhysicMaterial material_;
  PhysicsHandle handle_;
};

}  // namespace eng
