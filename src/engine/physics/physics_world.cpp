/*
 * Builds and tears down the Bullet world behind a scene and forwards steps, events and queries to
 * one WorldState, which holds the records of bodies, colliders and wheels. A query first refuses
 * bad input, then syncs, then turns the internal records it gets back into public results. When
 * the world goes away, velocities are handed back to the components and their handles are cleared,
 * so the components can outlive it.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "internal/surface_contacts.h"
#include "internal/world_state.h"

namespace eng {

namespace detail {

namespace {
// Serials start at 1, so 0 is not given out unless the counter wraps. The counter is a plain
// integer, so worlds have to be created on one thread.
uint32_t next_world_serial() {
  static uint32_t serial = 0;
  return ++serial;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

WorldState::WorldState(Scene& s) : scene(s), serial(next_world_serial()) {
  install_bullet_callbacks();
  // Boxes and hulls meet terrains and triangle meshes through our footprint algorithm
  // (internal/surface_contacts.h); the pool must fit it.
  btDefaultCollisionConstructionInfo info;
  // Has to be set before the configuration is built, because its constructor sizes the pool,
  // taking the larger of this and the needs of Bullet's own algorithms.
  info.m_customCollisionAlgorithmMaxElementSize = surface_algorithm_size();
  config = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  // The dispatcher fills its algorithm table from the configuration when constructed, so ours can
  // only replace entries after that.
  register_surface_algorithms(*dispatcher);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<SweptWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(btVector3(0, 0, 0));  // gravity is ours, applied per body
  world->setForceUpdateAllAabbs(false);   // static objects are updated when they move
  world->getPairCache()->setOverlapFilterCallback(&filter);
  world->getDispatchInfo().m_useContinuous = true;
  settings_revision = PhysicsSettings::global().revision();
}

WorldState::~WorldState() {
  // Every component unregisters when it is disabled or destroyed, so what is still here belongs
  // to objects kept through a scene load: they keep their motion for the next world.
  bodies.for_each([&](BodyRec& b) {
    remove_bullet(b);
    // While registered, the record holds the current velocity and the component's copy is stale.
    // Copying it back before the handle is cleared keeps Rigidbody::velocity() continuous.
    Access::cached_velocity(*b.component) = b.velocity;
    Access::cached_angular_velocity(*b.component) = b.angular_velocity;
    Access::handle(*b.component) = {};
  });
  colliders.for_each([&](ColliderRec& c) {
    remove_static(c);
    Access::handle(*c.component) = {};
  });
  wheels.for_each([&](WheelRec& w) { Access::handle(*w.component) = {}; });
  // Bullet's world keeps raw pointers to the dispatcher, broadphase, solver and configuration and
  // uses them in its destructor, so it is destroyed while they still exist.
  world.reset();
}

}  // namespace detail

PhysicsWorld::PhysicsWorld(Scene& scene) : s_(std::make_unique<detail::WorldState>(scene)) { s_->adopt_scene(); }

// Defaulted here rather than in the header, because unique_ptr needs the complete WorldState to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

Scene& PhysicsWorld::scene() const { return s_->scene; }

void PhysicsWorld::fixed_step(float dt) { s_->step(dt); }

void PhysicsWorld::dispatch_events() { s_->dispatch_events(); }

void PhysicsWorld::sync() { s_->sync(); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask, RaycastHit& hit) {
  float len = direction.magnitude();
  // The negated comparisons also refuse NaN. An infinite max_distance passes and is cut on the
  // next line.
  if (!detail::finite(origin) || !std::isfinite(len) || !(len > 0.0f) || !(max_distance > 0.0f)) return false;
  max_distance = std::fmin(max_distance, kMaxRayDistance);
  // Dividing by len makes the length of direction irrelevant: direction (0, 0, 2) with
  // max_distance 10 gives a scale of 5 and an end point 10 m away.
  Vec3 to = origin + direction * (max_distance / len);
  s_->sync();
  detail::RayHitRec r;
  // On a miss hit keeps whatever the caller had in it.
  if (!s_->ray_closest(origin, to, layer_mask, nullptr, r)) return false;
  hit = s_->make_hit(r, origin, to);
  return true;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask) {
  RaycastHit ignored;
  return raycast(origin, direction, max_distance, layer_mask, ignored);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask) {
  std::vector<RaycastHit> out;
  float len = direction.magnitude();
  if (!detail::finite(origin) || !std::isfinite(len) || !(len > 0.0f) || !(max_distance > 0.0f)) return out;
  max_distance = std::fmin(max_distance, kMaxRayDistance);
  Vec3 to = origin + direction * (max_distance / len);
  s_->sync();
  std::vector<detail::RayHitRec> hits;
  s_->ray_all(origin, to, layer_mask, hits);
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(s_->make_hit(h, origin, to));
  return out;
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(Vec3 center, float radius, uint32_t layer_mask, bool include_triggers) {
  std::vector<Collider*> out;
  // A radius of 0 is accepted and tests a point; negative, infinite and NaN radii find nothing.
  if (!detail::finite(center) || !std::isfinite(radius) || radius < 0.0f) return out;
  s_->sync();
  for (detail::ColliderRec* r : s_->overlap_sphere(center, radius, layer_mask, include_triggers)) out.push_back(r->component);
  return out;
}

// Walks the records on each call and does not sync, so changes still pending are not reflected.
PhysicsStats PhysicsWorld::stats() const {
  PhysicsStats st;
  s_->bodies.for_each([&](const detail::BodyRec& b) {
    if (b.body) ++st.simulated_bodies;
    else ++st.integrated_bodies;
  });
  s_->colliders.for_each([&](const detail::ColliderRec& c) {
    // Colliders that belong to a body, or have no Bullet object, are left out.
    if (!c.owner && c.object) ++st.static_colliders;
  });
  st.wheels = s_->wheels.size();
  st.touching_pairs = s_->pairs.size();
  st.steps = s_->steps;
  return st;
}

}  // namespace eng
