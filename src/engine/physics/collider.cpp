/*
 * Holds the settings of colliders and reports changes to the physics world state. Setters clean
 * the input, return early if nothing changed, store the value and then notify the world, which may
 * be absent. Enabling registers a collider and disabling unregisters it. Each concrete collider
 * describes its geometry through shape_desc, and the mesh and terrain versions take theirs from a
 * component on the same object.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/mesh/mesh_filter.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "internal/world_state.h"

namespace eng {

namespace {

// Can return null, so callers test the result. A setter called then still stores its value and
// merely skips the notification.
detail::WorldState* world_of(const Collider& c) { return detail::state_for(c, detail::Access::handle(c)); }

// NaN and infinity give the fallback, and negative numbers become zero.
float non_negative(float v, float fallback) { return std::isfinite(v) ? std::fmax(v, 0.0f) : fallback; }

}  // namespace

void PhysicMaterial::declare_fields(Fields<PhysicMaterial>& f) {
  f.add("dynamic_friction", &PhysicMaterial::dynamic_friction).range(0, 10);
  f.add("static_friction", &PhysicMaterial::static_friction).range(0, 10);
  f.add("bounciness", &PhysicMaterial::bounciness).range(0, 1);
}

void Collider::set_is_trigger(bool trigger) {
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  if (detail::WorldState* s = world_of(*this)) s->collider_trigger_changed(*this);
}

void Collider::set_material(const PhysicMaterial& m) {
  // Each value is cleaned on its own: a NaN friction keeps its current setting while the other two
  // still apply, and a bounciness of 1.5 becomes 1. The comparison comes after cleaning, so input
  // that ends up equal causes no notification.
  PhysicMaterial v;
  v.dynamic_friction = non_negative(m.dynamic_friction, material_.dynamic_friction);
  v.static_friction = non_negative(m.static_friction, material_.static_friction);
  v.bounciness = std::fmin(non_negative(m.bounciness, material_.bounciness), 1.0f);
  if (v == material_) return;
  material_ = v;
  if (detail::WorldState* s = world_of(*this)) s->collider_material_changed(*this);
}

// Changes one value in a copy and passes it to set_material, so the checks and the notification
// live in one place.
void Collider::set_dynamic_friction(float f) {
  PhysicMaterial m = material_;
  m.dynamic_friction = f;
  set_material(m);
}

void Collider::set_static_friction(float f) {
  PhysicMaterial m = material_;
  m.static_friction = f;
  set_material(m);
}

void Collider::set_bounciness(float b) {
  PhysicMaterial m = material_;
  m.bounciness = b;
  set_material(m);
}

// Null when there is no world state, no record for this collider, or no owning body in the record.
Rigidbody* Collider::attached_rigidbody() const {
  if (detail::WorldState* s = world_of(*this))
    if (detail::ColliderRec* r = s->collider_of(*this)) return r->owner ? r->owner->component : nullptr;
  return nullptr;
}

Bounds Collider::bounds() const {
  detail::WorldState* s = world_of(*this);
  if (!s) return {};
  // Must stay ahead of the lookup, so that the record, pose and shape read below are those left
  // after the sync.
  s->sync();
  detail::ColliderRec* r = s->collider_of(*this);
  if (!r || !r->shape) return {};
  // With an owner, the record's pose is relative to the body and has to be combined with the
  // body's pose; without one it is used directly.
  detail::Pose where = r->owner ? detail::compose(r->owner->pose, r->pose) : r->pose;
  btVector3 lo, hi;
  // The shape's own offset is applied last, inside the collider's pose. The result is an
  // axis-aligned world box, so it can grow as the object turns.
  r->shape->shape->getAabb(detail::to_bt(detail::compose(where, r->shape->offset)), lo, hi);
  return {detail::from_bt(lo), detail::from_bt(hi)};
}

// Setters call this after storing the new value, so a shape_desc call made in response sees the
// new geometry.
void Collider::shape_changed() {
  if (detail::WorldState* s = world_of(*this)) s->collider_shape_changed(*this);
}

// Goes through state_creating instead of world_of, and so needs no null test.
void Collider::on_enable() { detail::state_creating(*this).register_collider(*this); }

void Collider::on_disable() {
  if (detail::WorldState* s = world_of(*this)) s->unregister_collider(*this);
  // Cleared last because world_of passes the handle along to find the state that must unregister
  // this collider.
  handle_ = {};
}

void Collider::on_layer_changed() {
  if (detail::WorldState* s = world_of(*this)) s->collider_layer_changed(*this);
}

void Collider::on_transform_parent_changed() {
  if (detail::WorldState* s = world_of(*this)) s->collider_parent_changed(*this);
}

// ---------------------------------------------------------------- shapes

namespace {
bool finite3(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void BoxCollider::set_center(Vec3 c) {
  // The finite test is needed besides the comparison: NaN is unequal to everything, so it would
  // otherwise count as a change and be stored.
  if (!finite3(c) || c == center_) return;
  center_ = c;
  shape_changed();
}

void BoxCollider::set_size(Vec3 s) {
  if (!finite3(s)) return;
  // Signs are dropped before comparing, so (-1, 2, 3) on a box of (1, 2, 3) changes nothing and
  // triggers no shape update.
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  if (s == size_) return;
  size_ = s;
  shape_changed();
}

// Fills only the members a box uses; the rest keep the defaults of ShapeDesc.
ShapeDesc BoxCollider::shape_desc() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

void BoxCollider::declare_fields(Fields<BoxCollider>& f) {
  Collider::declare_fields(f);
  // Registered as properties with their setters, so values that arrive through the fields get the
  // same cleaning as calls from code.
  f.property("center", &BoxCollider::center, &BoxCollider::set_center).units("m");
  f.property("size", &BoxCollider::size, &BoxCollider::set_size).units("m");
}

void SphereCollider::set_center(Vec3 c) {
  if (!finite3(c) || c == center_) return;
  center_ = c;
  shape_changed();
}

void SphereCollider::set_radius(float r) {
  // A negative radius becomes zero, while NaN or infinity keeps the current one and so ends at the
  // next line.
  r = non_negative(r, radius_);
  if (r == radius_) return;
  radius_ = r;
  shape_changed();
}

ShapeDesc SphereCollider::shape_desc() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

void SphereCollider::declare_fields(Fields<SphereCollider>& f) {
  Collider::declare_fields(f);
  f.property("center", &SphereCollider::center, &SphereCollider::set_center).units("m");
  f.property("radius", &SphereCollider::radius, &SphereCollider::set_radius).range(0, 1e6).units("m");
}

void CapsuleCollider::set_center(Vec3 c) {
  if (!finite3(c) || c == center_) return;
  center_ = c;
  shape_changed();
}

void CapsuleCollider::set_radius(float r) {
  r = non_negative(r, radius_);
  if (r == radius_) return;
  radius_ = r;
  shape_changed();
}

void CapsuleCollider::set_height(float h) {
  h = non_negative(h, height_);
  if (h == height_) return;
  height_ = h;
  shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
  // Out-of-range axes snap to the nearest valid one: -1 becomes x and 5 becomes z.
  axis = std::clamp(axis, 0, 2);
  if (axis == direction_) return;
  direction_ = axis;
  shape_changed();
}

ShapeDesc CapsuleCollider::shape_desc() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void CapsuleCollider::declare_fields(Fields<CapsuleCollider>& f) {
  Collider::declare_fields(f);
  f.property("center", &CapsuleCollider::center, &CapsuleCollider::set_center).units("m");
  f.property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius).range(0, 1e6).units("m");
  f.property("height", &CapsuleCollider::height, &CapsuleCollider::set_height).range(0, 1e6).units("m");
  f.property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction)
      .range(0, 2)
      .doc("axis: 0 x, 1 y, 2 z");
}

// Switching changes the kind of shape that shape_desc reports, so it counts as a shape change even
// though the mesh stays the same.
void MeshCollider::set_convex(bool c) {
  if (c == convex_) return;
  convex_ = c;
  shape_changed();
}

ShapeDesc MeshCollider::shape_desc() const {
  ShapeDesc s;
  s.kind = convex_ ? ShapeDesc::Kind::ConvexMesh : ShapeDesc::Kind::TriangleMesh;
  // The mesh is looked up afresh on each call and not stored here. Without a MeshFilter the
  // description has a kind but no mesh, so users of it must handle that case.
  if (const MeshFilter* mf = game_object().get_component<MeshFilter>()) {
    s.mesh = mf->mesh();
    s.source = mf;
    // MeshFilter raises its version on every new mesh, so source and version together tell which
    // mesh this description was made from.
    s.source_version = mf->version();
  }
  return s;
}

void MeshCollider::declare_fields(Fields<MeshCollider>& f) {
  Collider::declare_fields(f);
  f.property("convex", &MeshCollider::convex, &MeshCollider::set_convex);
}

// Works like the mesh case, with the height field and version of the Terrain on the same object;
// without one the field stays unset.
ShapeDesc TerrainCollider::shape_desc() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Terrain;
  if (const Terrain* t = game_object().get_component<Terrain>()) {
    s.field = t->field();
    s.source = t;
    s.source_version = t->version();
  }
  return s;
}

}  // namespace eng
