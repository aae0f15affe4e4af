// Registration of components with the world and which body each collider and wheel belongs to.
#include <algorithm>

#include "engine/core/log.h"
#include "internal/world_state.h"

namespace eng::detail {

namespace {

// Keeps the records of bodies, colliders and wheels in step with their components, and decides
// which body owns each collider and wheel: the nearest registered one at or above it in the
// hierarchy. A component holds a handle (world serial, slot, generation) by which later calls find
// its record. Changes mostly just mark records dirty and raise pending_rebuild. A body's lists
// stay sorted by seq, drawn from one counter, so their order follows registration and not the
// order of attachment.
template <class R>
void insert_by_seq(std::vector<R*>& list, R* rec) {
  // The list must already be sorted: with seqs 3 and 9 present, 5 goes in between.
  auto at = std::lower_bound(list.begin(), list.end(), rec, [](const R* a, const R* b) { return a->seq < b->seq; });
  list.insert(at, rec);
}

template <class R>
void erase_rec(std::vector<R*>& list, R* rec) {
  // Keeps the order of the rest, and leaves the list as it is when rec is not in it.
  list.erase(std::remove(list.begin(), list.end(), rec), list.end());
}

}  // namespace

bool is_sourced(ShapeDesc::Kind k) {
  return k == ShapeDesc::Kind::ConvexMesh || k == ShapeDesc::Kind::TriangleMesh || k == ShapeDesc::Kind::Terrain;
}

namespace {

void record_version(const Transform& t, uint32_t& version) {
  t.local_to_world();  // a clean transform is bumped by its ancestors' moves too
  version = t.version();
}

}  // namespace

// Null when the component has no handle, the scene has no physics world, or the handle came from a
// world with another serial.
WorldState* state_for(const Component& c, const PhysicsHandle& h) {
  if (h.empty()) return nullptr;
  PhysicsWorld* w = c.scene().find_system<PhysicsWorld>();
  if (!w || w->state().serial != h.world) return nullptr;
  return &w->state();
}

WorldState& state_creating(Component& c) { return c.scene().system<PhysicsWorld>().state(); }

// Walks up from t to the body, then composes the links from the top down. The offset is in the
// body's axes but in world units, because scaling starts from the body's lossy scale. Without
// rotation, a body of scale 2, a child at x = 1 with scale 3 and a grandchild at x = 1 give 2 * 1
// + 6 * 1 = 8. For t on the body itself the pose is identity.
Pose relative_pose(const Transform& body, const Transform& t, Vec3& scale) {
  const Transform* chain[32];
  size_t n = 0;
  // Takes only the links past the first 32, so ordinary depths need no heap allocation.
  std::vector<const Transform*> deep;
  for (const Transform* x = &t; x && x != &body; x = x->parent()) {
    if (n < 32) chain[n++] = x;
    else deep.push_back(x);
  }
  Pose p{Vec3::zero(), Quat::identity()};
  Vec3 s = body.lossy_scale();
  auto step = [&](const Transform* x) {
    // Uses the scale gathered above x; x's own scale affects only what lies below it, so it is
    // multiplied in last.
    p.position = p.position + p.rotation * Vec3::scale(s, x->local_position());
    p.rotation = p.rotation * x->local_rotation();
    s = Vec3::scale(s, x->local_scale());
  };
  // These links are nearest the body, so they come before the chain: with 34 links the order is
  // 33, 32, then 31 down to 0.
  for (auto it = deep.rbegin(); it != deep.rend(); ++it) step(*it);
  for (size_t i = n; i > 0; --i) step(chain[i - 1]);
  scale = s;
  return p;
}

BodyRec* WorldState::body_of(const Rigidbody& rb) const {
  const PhysicsHandle& h = Access::handle(rb);
  if (h.world != serial) return nullptr;
  BodyRec* b = bodies.get(h.slot, h.generation);
  // The generation rejects a reused slot; the component test rejects a handle whose record belongs
  // to another component.
  return b && b->component == &rb ? b : nullptr;
}

ColliderRec* WorldState::collider_of(const Collider& c) const {
  const PhysicsHandle& h = Access::handle(c);
  if (h.world != serial) return nullptr;
  ColliderRec* r = colliders.get(h.slot, h.generation);
  return r && r->component == &c ? r : nullptr;
}

WheelRec* WorldState::wheel_of(const WheelCollider& w) const {
  const PhysicsHandle& h = Access::handle(w);
  if (h.world != serial) return nullptr;
  WheelRec* r = wheels.get(h.slot, h.generation);
  return r && r->component == &w ? r : nullptr;
}

// Bodies go first so that colliders and wheels find their owner as they register. Components that
// already have a record are left alone by the register calls.
void WorldState::adopt_scene() {
  // Objects kept through a scene load (or built before the world) join in scene order.
  for (Rigidbody* rb : scene.find_objects_of_type<Rigidbody>())
    if (rb->is_active_and_enabled()) register_body(*rb);
  for (Collider* c : scene.find_objects_of_type<Collider>())
    if (c->is_active_and_enabled()) register_collider(*c);
  for (WheelCollider* w : scene.find_objects_of_type<WheelCollider>())
    if (w->is_active_and_enabled()) register_wheel(*w);
}

// Starts at t itself and passes over a Rigidbody without a record here, so a disabled body does
// not hide a registered one above it. Null means no body owns t.
BodyRec* WorldState::find_owner(const Transform& t) const {
  for (const Transform* x = &t; x; x = x->parent())
    if (Rigidbody* rb = x->game_object().get_component<Rigidbody>())
      if (BodyRec* b = body_of(*rb)) return b;
  return nullptr;
}

// Expects the collider to be in no body's list and to have been detached from its former owner.
// The pose is relative to the body when there is one, otherwise in the world.
void WorldState::attach(ColliderRec& c, BodyRec* owner) {
  pending_rebuild = true;
  c.owner = owner;
  const Transform& t = c.component->transform();
  Vec3 scale;
  if (owner) {
    insert_by_seq(owner->colliders, &c);
    owner->dirty = true;
    c.pose = relative_pose(owner->component->transform(), t, scale);
  } else {
    c.dirty = true;
    c.pose = {t.position(), t.rotation()};
    scale = t.lossy_scale();
  }
  if (!(scale == c.scale)) c.shape_dirty = true;
  c.scale = scale;
}

void WorldState::assign_owner(ColliderRec& c, BodyRec* owner) {
  pending_rebuild = true;
  if (c.owner == owner) return;
  if (c.owner) {
    remove_bullet(*c.owner);  // its compound points at this collider's shape
    c.owner->dirty = true;
    erase_rec(c.owner->colliders, &c);
  } else {
    remove_static(c);
    // A static collider is a side of its own, so its pairs end here; one leaving a body was part
    // of the body's side, which lives on.
    emit(remove_side(c.side));
  }
  attach(c, owner);
}

void WorldState::claim_subtree(BodyRec& b) {
  // Colliders and wheels below a new body now belong to it (or to a body nested deeper).
  std::vector<const Transform*> stack{&b.component->transform()};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    for (const auto& comp : t->game_object().components()) {
      if (auto* col = dynamic_cast<Collider*>(comp.get())) {
        if (ColliderRec* r = collider_of(*col)) assign_owner(*r, find_owner(*t));
      } else if (auto* wh = dynamic_cast<WheelCollider*>(comp.get())) {
        if (WheelRec* w = wheel_of(*wh)) set_wheel_owner(*w, find_owner(*t));
      }
    }
    // Pushed in reverse so that the first child is popped first.
    for (size_t i = t->child_count(); i > 0; --i) stack.push_back(t->child(i - 1));
  }
}

void WorldState::register_body(Rigidbody& rb) {
  pending_rebuild = true;
  if (body_of(rb)) return;
  BodyRec& b = bodies.create();
  b.seq = next_seq++;
  b.component = &rb;
  b.xf = &rb.transform();
  b.xf->set_watched();
  b.side.seq = b.seq;
  b.side.body = &b;
  // Must be set before claim_subtree, whose find_owner recognises this body only through its
  // handle.
  Access::handle(rb) = {serial, b.slot, b.generation};
  const Transform& t = rb.transform();
  b.pose = {t.position(), t.rotation()};
  record_version(t, b.transform_version);
  // unregister_body stores the velocities here, so a body that is disabled and enabled again
  // carries on with them.
  b.velocity = Access::cached_velocity(rb);
  b.angular_velocity = Access::cached_angular_velocity(rb);
  b.kinematic = rb.is_kinematic();
  b.inv_mass = 1.0f / rb.mass();
  b.dirty = true;
  claim_subtree(b);
}

void WorldState::unregister_body(Rigidbody& rb) {
  pending_rebuild = true;
  BodyRec* b = body_of(rb);
  if (!b) return;
  Access::cached_velocity(rb) = b->velocity;
  Access::cached_angular_velocity(rb) = b->angular_velocity;
  // Cleared before the owners are looked up again, or find_owner would return this same body.
  Access::handle(rb) = {};
  std::vector<PhysicsEvent> exits = remove_side(b->side);
  remove_bullet(*b);
  // Moved out because the record is destroyed before its colliders and wheels get new owners. They
  // still point at it until then, so assign_owner and set_wheel_owner, which reach into the old
  // owner, cannot be used below.
  std::vector<ColliderRec*> cols = std::move(b->colliders);
  std::vector<WheelRec*> whs = std::move(b->wheels);
  bodies.destroy(*b);
  // Its colliders fall to the next body up, or become static.
  for (ColliderRec* c : cols) attach(*c, find_owner(c->component->transform()));
  for (WheelRec* w : whs) {
    w->owner = find_owner(w->component->transform());
    if (w->owner) insert_by_seq(w->owner->wheels, w);
  }
  emit(std::move(exits));
}

void WorldState::body_changed(Rigidbody& rb) {
  pending_rebuild = true;
  if (BodyRec* b = body_of(rb)) b->dirty = true;
}

void WorldState::register_collider(Collider& c) {
  pending_rebuild = true;
  if (collider_of(c)) return;
  ColliderRec& r = colliders.create();
  r.seq = next_seq++;
  r.component = &c;
  r.xf = &c.transform();
  r.xf->set_watched();
  r.ref = &c;
  r.side.seq = r.seq;
  r.side.collider = &r;
  Access::handle(c) = {serial, r.slot, r.generation};
  r.layer = c.game_object().layer();
  r.trigger = c.is_trigger();
  r.material = c.material();
  r.desc = c.shape_desc();
  r.source = const_cast<Component*>(r.desc.source);
  if (is_sourced(r.desc.kind)) sourced.push_back(&r);
  const Transform& t = c.transform();
  record_version(t, r.transform_version);
  // Gives attach a scale to compare with; attach then sets the final pose and scale for the owner
  // it is given.
  r.scale = t.lossy_scale();
  r.pose = {t.position(), t.rotation()};
  attach(r, find_owner(t));
}

void WorldState::unregister_collider(Collider& c) {
  pending_rebuild = true;
  ColliderRec* r = collider_of(c);
  if (!r) return;
  Access::handle(c) = {};
  std::vector<PhysicsEvent> exits;
  if (r->owner) {
    // The body stays; its pairs settle at the next step (a collider swap keeps them).
    remove_bullet(*r->owner);
    r->owner->dirty = true;
    erase_rec(r->owner->colliders, r);
  } else {
    remove_static(*r);
    exits = remove_side(r->side);
  }
  // Does nothing for kinds that were never listed in sourced.
  erase_rec(sourced, r);
  colliders.destroy(*r);
  emit(std::move(exits));
}

namespace {
// A body's colliders share one compound, so the whole body is marked; a static collider is marked
// alone.
void mark_container_dirty(ColliderRec& r) {
  if (r.owner) r.owner->dirty = true;
  else r.dirty = true;
}
}  // namespace

void WorldState::collider_shape_changed(Collider& c) {
  pending_rebuild = true;
  if (ColliderRec* r = collider_of(c)) {
    r->desc = c.shape_desc();
    r->source = const_cast<Component*>(r->desc.source);
    r->shape_dirty = true;
    r->warned = false;
    mark_container_dirty(*r);
  }
}

void WorldState::collider_layer_changed(Collider& c) {
  pending_rebuild = true;
  if (ColliderRec* r = collider_of(c)) {
    r->layer = c.game_object().layer();
    mark_container_dirty(*r);
  }
}

void WorldState::collider_trigger_changed(Collider& c) {
  pending_rebuild = true;
  if (ColliderRec* r = collider_of(c)) {
    r->trigger = c.is_trigger();
    mark_container_dirty(*r);
  }
}

// Raises materials_dirty alone: neither the shape nor its container is marked for rebuilding.
void WorldState::collider_material_changed(Collider& c) {
  if (ColliderRec* r = collider_of(c)) {
    r->material = c.material();
    materials_dirty = true;
  }
}

void WorldState::collider_parent_changed(Collider& c) {
  pending_rebuild = true;
  if (ColliderRec* r = collider_of(c)) assign_owner(*r, find_owner(c.transform()));
}

// A wheel without a body stays registered; simulate_wheels casts no ray for it and lets it spin
// freely.
void WorldState::register_wheel(WheelCollider& w) {
  if (wheel_of(w)) return;
  WheelRec& r = wheels.create();
  r.seq = next_seq++;
  r.component = &w;
  r.xf = &w.transform();
  r.xf->set_watched();
  Access::handle(w) = {serial, r.slot, r.generation};
  record_version(w.transform(), r.transform_version);
  r.owner = find_owner(w.transform());
  if (r.owner) insert_by_seq(r.owner->wheels, &r);
}

void WorldState::unregister_wheel(WheelCollider& w) {
  WheelRec* r = wheel_of(w);
  if (!r) return;
  Access::handle(w) = {};
  if (r->owner) erase_rec(r->owner->wheels, r);
  wheels.destroy(*r);
}

void WorldState::wheel_parent_changed(WheelCollider& w) {
  if (WheelRec* r = wheel_of(w)) set_wheel_owner(*r, find_owner(w.transform()));
}

void WorldState::set_wheel_owner(WheelRec& w, BodyRec* owner) {
  // Without this test a wheel keeping its body would be taken out and inserted again for nothing.
  if (owner == w.owner) return;
  if (w.owner) erase_rec(w.owner->wheels, &w);
  w.owner = owner;
  if (owner) insert_by_seq(owner->wheels, &w);
}

}  // namespace eng::detail
