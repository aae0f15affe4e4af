// Bringing Bullet up to date with the components: rebuilt shapes and bodies, moved transforms.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/physics/physics_settings.h"
#include "internal/mass.h"
#include "internal/world_state.h"

namespace eng::detail {

namespace {

// The matrix is evaluated before the version is read, so whatever that evaluation does to the
// version is already part of the recorded number.
void record_version(const Transform& t, uint32_t& version) {
  t.local_to_world();
  version = t.version();
}

// Bullet takes its filters as int. Layer 31 turns into the sign bit, which bitwise tests still
// handle.
int to_filter(uint32_t bits) { return static_cast<int>(bits); }

// A new mesh or height field on the component the shape came from, or that component gone.
bool source_changed(const ColliderRec& c) {
  const Component* src = c.source.get();
  // With the source gone, this reports a change if the description still names one or the
  // component now offers one. When neither holds there is nothing to rebuild, so a collider
  // without a source does not become dirty again at each sync.
  if (!src) return c.desc.source || c.component->shape_desc().source;
  uint32_t v = c.desc.kind == ShapeDesc::Kind::Terrain ? static_cast<const Terrain*>(src)->version()
                                                        : static_cast<const MeshFilter*>(src)->version();
  return v != c.desc.source_version;
}

}  // namespace

// Runs in a fixed order: settings, shape sources and transforms only mark records dirty or move
// objects, then the rebuild pass consumes the marks. The flag turns a nested call into a no-op,
// and events emitted meanwhile wait for dispatch_events.
void WorldState::sync() {
  if (syncing) return;
  syncing = true;
  const PhysicsSettings& settings = PhysicsSettings::global();
  if (settings.revision() != settings_revision) {
    // The collision matrix may have changed: every broadphase filter is refreshed.
    settings_revision = settings.revision();
    bodies.for_each([](BodyRec& b) { b.dirty = true; });
    colliders.for_each([](ColliderRec& c) {
      // A collider with an owner gets its filter bits through that body's rebuild, so just the
      // static ones need their own mark.
      if (!c.owner) c.dirty = true;
    });
    pending_rebuild = true;
  }
  for (ColliderRec* c : sourced) {
    if (!source_changed(*c)) continue;
    c->desc = c->component->shape_desc();
    c->source = const_cast<Component*>(c->desc.source);
    c->shape_dirty = true;
    // New data may fail for a new reason, so the collider is allowed to warn again.
    c->warned = false;
    if (c->owner) c->owner->dirty = true;
    else c->dirty = true;
    pending_rebuild = true;
  }
  // Transforms are polled only when one of them changed since the last look: queries come in
  // bursts (every bullet casts a ray) with nothing moving in between.
  if (Transform::watched_change_count() != seen_transform_changes) {
    colliders.for_each([&](ColliderRec& c) { check_collider_transform(c); });
    bodies.for_each([&](BodyRec& b) { check_body_transform(b); });
    wheels.for_each([&](WheelRec& w) {
      const Transform& t = *w.xf;
      if (t.version() == w.transform_version) return;
      record_version(t, w.transform_version);
      set_wheel_owner(w, find_owner(t));
    });
    // Read after the checks, so anything they add to the count does not cause another poll next
    // time.
    seen_transform_changes = Transform::watched_change_count();
    pending_rebuild = true;
  }
  if (pending_rebuild) {
    // Cleared before the loops, so a request raised during a rebuild survives until the next sync.
    pending_rebuild = false;
    bodies.for_each([&](BodyRec& b) {
      if (b.dirty) rebuild_body(b);
    });
    colliders.for_each([&](ColliderRec& c) {
      if (!c.owner && c.dirty) rebuild_static(c);
    });
  }
  if (materials_dirty) update_materials();
  bodies.compact();
  colliders.compact();
  wheels.compact();
  syncing = false;
}

void WorldState::check_collider_transform(ColliderRec& c) {
  const Transform& t = *c.xf;
  if (t.version() == c.transform_version) return;
  record_version(t, c.transform_version);
  BodyRec* o = find_owner(t);
  // The stored pose is relative to the owner, or a world pose when static, so comparing it makes
  // sense only while the owner is unchanged. A new owner goes through assign_owner instead.
  if (o != c.owner) {
    assign_owner(c, o);
    return;
  }
  Vec3 scale;
  Pose p;
  if (o) {
    p = relative_pose(*o->xf, t, scale);
  } else {
    p = {t.position(), t.rotation()};
    scale = t.lossy_scale();
  }
  // Scale is built into the shape, so a change needs a new shape and not just a new placement.
  if (!(scale == c.scale)) {
    c.scale = scale;
    c.shape_dirty = true;
    if (o) o->dirty = true;
    else c.dirty = true;
  }
  if (p == c.pose) return;
  c.pose = p;
  if (o) {
    // A child's pose is fixed in the compound and feeds the mass properties, so the whole body is
    // rebuilt. A static object that is up to date is just moved. If it is already dirty, its shape
    // may be stale, and the rebuild will read the new pose anyway.
    o->dirty = true;
  } else if (c.object && !c.dirty) {
    c.object->setWorldTransform(to_bt(compose(c.pose, c.shape->offset)));
    world->updateSingleAabb(c.object.get());
  } else {
    c.dirty = true;
  }
}

void WorldState::check_body_transform(BodyRec& b) {
  const Transform& t = *b.xf;
  if (t.version() == b.transform_version) return;
  record_version(t, b.transform_version);
  Pose p{t.position(), t.rotation()};
  // The version can change while the pose does not, for instance after a scale change, and then
  // the body is left where it is.
  if (p == b.pose) return;
  // Game code moved the object: the body follows, keeping its velocity.
  b.pose = p;
  place_body_in_bullet(b);
}

// The rigid body sits at the centre of mass, the trigger object at the object's origin. With an
// unrotated object at y = 5 and a mass frame at y = 1, they go to y = 6 and y = 5. The
// interpolation transform is set as well, since Bullet derives a kinematic object's velocity from
// the gap between the two.
void WorldState::place_body_in_bullet(BodyRec& b) {
  if (b.body) {
    btTransform x = to_bt(b.com_pose());
    b.body->setWorldTransform(x);
    b.body->setInterpolationWorldTransform(x);
    world->updateSingleAabb(b.body.get());
  }
  if (b.trigger_object) {
    btTransform x = to_bt(b.pose);
    b.trigger_object->setWorldTransform(x);
    b.trigger_object->setInterpolationWorldTransform(x);
    world->updateSingleAabb(b.trigger_object.get());
  }
}

// Marks the children's present versions as seen, so the next poll does not take movement already
// accounted for as a new change.
void WorldState::record_child_versions(BodyRec& b) {
  for (ColliderRec* c : b.colliders) record_version(*c->xf, c->transform_version);
  for (WheelRec* w : b.wheels) record_version(*w->xf, w->transform_version);
}

// Reuses the built shape unless it is dirty or the other form (hull or mesh) is wanted. Replacing
// it destroys the old one, so the Bullet objects using it must be gone first; both rebuild
// functions remove theirs before calling this.
bool WorldState::ensure_shape(ColliderRec& c, bool as_convex) {
  if (!c.shape_dirty && c.built_as_convex == as_convex) return c.shape != nullptr;
  // Cleared even if the build fails: later calls then return false without retrying or logging
  // until the shape is marked dirty or the other form is requested.
  c.shape_dirty = false;
  c.built_as_convex = as_convex;
  auto built = std::make_unique<BuiltShape>();
  std::string why;
  if (!build_shape(c.desc, c.scale, as_convex, *built, why)) {
    c.shape.reset();
    log_warn("collider on '{}' is left out of the physics: {}", c.component->game_object().name, why);
    return false;
  }
  built->shape->setUserPointer(&c);
  c.shape = std::move(built);
  return true;
}

// Objects leave the world before they are destroyed, and each compound outlives the object
// pointing at it. The motion stays in the record, ready for the next build.
void WorldState::remove_bullet(BodyRec& b) {
  if (b.body) {
    world->removeRigidBody(b.body.get());
    b.body.reset();
  }
  b.solid_shape.reset();
  if (b.trigger_object) {
    world->removeCollisionObject(b.trigger_object.get());
    b.trigger_object.reset();
  }
  b.trigger_shape.reset();
}

void WorldState::remove_static(ColliderRec& c) {
  if (!c.object) return;
  world->removeCollisionObject(c.object.get());
  c.object.reset();
}

void WorldState::rebuild_body(BodyRec& b) {
  remove_bullet(b);
  b.dirty = false;
  const Rigidbody& rb = *b.component;
  b.kinematic = rb.is_kinematic();
  const PhysicsSettings& settings = PhysicsSettings::global();

  std::vector<ColliderRec*> solids, triggers;
  for (ColliderRec* c : b.colliders) {
    // Triggers and the colliders of kinematic bodies may keep terrain and triangle meshes; the
    // restrictions below concern solid parts of dynamic bodies.
    bool dynamic_solid = !b.kinematic && !c->trigger;
    if (dynamic_solid && c->desc.kind == ShapeDesc::Kind::Terrain) {
      if (!c->warned) log_warn("terrain collider on '{}' is left out: a dynamic body cannot carry one",
                               c->component->game_object().name);
      c->warned = true;
      continue;
    }
    bool as_convex = dynamic_solid && c->desc.kind == ShapeDesc::Kind::TriangleMesh;
    if (as_convex && !c->warned) {
      log_warn("non-convex mesh collider on '{}' belongs to a dynamic body: its convex hull is used",
               c->component->game_object().name);
      c->warned = true;
    }
    if (!ensure_shape(*c, as_convex)) continue;
    (c->trigger ? triggers : solids).push_back(c);
  }

  // Mass properties; every material point keeps its velocity when the centre of mass moves.
  std::vector<MassPart> parts;
  parts.reserve(solids.size());
  for (const ColliderRec* c : solids)
    parts.push_back({compose(c->pose, c->shape->offset), c->shape->mass_center, c->shape->volume, c->shape->unit_inertia});
  MassOverrides over{rb.automatic_center_of_mass(), Access::chosen_center_of_mass(rb), rb.automatic_inertia_tensor(),
                     Access::chosen_inertia(rb)};
  MassProperties mp = compute_mass_properties(parts, rb.mass(), over);
  // com_world() depends on mass_frame, so the old centre must be taken before the frame is
  // replaced.
  Vec3 old_com = b.com_world();
  b.mass_frame = mp.frame;
  b.inertia = mp.inertia;
  // The inverses stay nonzero for a kinematic body too; zero mass and inertia are passed just to
  // Bullet's constructor below.
  b.inv_mass = 1.0f / rb.mass();
  b.inv_inertia = {1.0f / mp.inertia.x, 1.0f / mp.inertia.y, 1.0f / mp.inertia.z};
  // Turning at 2 rad/s about z, a centre that shifts by 1 m along x gains 2 m/s along y. The first
  // build is skipped because there is no real earlier centre to compare with.
  if (b.mass_frame_valid && !b.kinematic) b.velocity += Vec3::cross(b.angular_velocity, b.com_world() - old_com);
  b.mass_frame_valid = true;

  if (!solids.empty()) {
    b.solid_shape = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    // Bullet takes a rigid body's origin as its centre of mass, so children are re-expressed in
    // the mass frame: with the centre at y = 1, an unrotated collider at y = 3 becomes a child at
    // y = 2.
    Pose to_com = inverse(b.mass_frame);
    uint32_t group = 0, mask = 0;
    for (ColliderRec* c : solids) {
      b.solid_shape->addChildShape(to_bt(compose(to_com, compose(c->pose, c->shape->offset))), c->shape->shape.get());
      group |= layer_bit(c->layer);
      mask |= settings.collision_mask(c->layer);
    }
    float mass = b.kinematic ? 0.0f : rb.mass();
    btVector3 inertia = b.kinematic ? btVector3(0, 0, 0) : to_bt(b.inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.solid_shape.get(), inertia);
    info.m_startWorldTransform = to_bt(b.com_pose());
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.body;
    // This flag makes Bullet call the contact-added hook, through which contact points can get
    // per-collider materials in place of the body-wide friction above.
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setInterpolationWorldTransform(info.m_startWorldTransform);
    // Must be set before addRigidBody, which would otherwise give the body the world's gravity.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
    // The body never falls asleep, so motion written from the record takes effect without an
    // explicit wake-up.
    body.setSleepingThresholds(0.0f, 0.0f);
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setUserPointer(&b.side);
    if (!b.kinematic) {
      body.setLinearVelocity(to_bt(b.velocity));
      body.setAngularVelocity(to_bt(b.angular_velocity));
      // No Bullet CCD settings: Bullet sweeps only bodies with a convex root shape, and ours are
      // compounds. Fast children are swept by SweptWorld (internal/swept_world.h).
    }
    world->addRigidBody(&body, to_filter(group), to_filter(mask));
  }

  if (!triggers.empty()) {
    b.trigger_shape = std::make_unique<btCompoundShape>(true, static_cast<int>(triggers.size()));
    uint32_t group = 0, mask = 0;
    for (ColliderRec* c : triggers) {
      // No shift by the mass frame here: the trigger object is placed at the object's own pose.
      b.trigger_shape->addChildShape(to_bt(compose(c->pose, c->shape->offset)), c->shape->shape.get());
      group |= layer_bit(c->layer);
      mask |= settings.collision_mask(c->layer);
    }
    b.trigger_object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *b.trigger_object;
    o.setCollisionShape(b.trigger_shape.get());
    o.setWorldTransform(to_bt(b.pose));
    o.setInterpolationWorldTransform(to_bt(b.pose));
    // Contacts are still detected for events, but the solver does not push anything because of
    // them.
    o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                        btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    o.setActivationState(DISABLE_DEACTIVATION);
    o.setUserPointer(&b.side);
    world->addCollisionObject(&o, to_filter(group), to_filter(mask));
  }
}

void WorldState::rebuild_static(ColliderRec& c) {
  remove_static(c);
  c.dirty = false;
  // A static collider keeps its exact mesh; one last built as a hull for a dynamic body is built
  // anew here. On failure it has no Bullet object.
  if (!ensure_shape(c, false)) return;
  c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape->shape.get());
  o.setWorldTransform(to_bt(compose(c.pose, c.shape->offset)));
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setUserPointer(&c.side);
  const PhysicsSettings& settings = PhysicsSettings::global();
  world->addCollisionObject(&o, to_filter(layer_bit(c.layer)), to_filter(settings.collision_mask(c.layer)));
  // Bullet skips pairs in which both objects are inactive, so static pairs cost no narrowphase
  // work, while bodies, which stay active, still collide with them.
  o.setActivationState(ISLAND_SLEEPING);
}

// Manifold points persist between steps and the hook runs when a point is added, so existing
// contacts need the new values written into them.
void WorldState::update_materials() {
  materials_dirty = false;
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      btManifoldPoint& p = m->getContactPoint(j);
      // Tags are the record's slot plus one: tag 7 means slot 6, and 0 gives null.
      apply_materials(p, tagged(p.m_index0), tagged(p.m_index1));
    }
  }
}

}  // namespace eng::detail
