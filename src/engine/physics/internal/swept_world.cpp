#include "internal/swept_world.h"

#include <algorithm>

#include "engine/physics/physics_settings.h"
#include "internal/surface_contacts.h"
#include "internal/world_state.h"

namespace eng::detail {

namespace {

// A child is swept once it moves more than this share of its own thickness in a step: the
// discrete contacts of the next step then find it at most that deep.
constexpr btScalar kSweepShare = 0.25f;

// Against a terrain a box or hull is swept only once it moves more than its own thickness in a
// step. Below that its footprint points suffice: they reach as far ahead as it can move in the
// step, and a terrain's bounds hold everything lying on it, so the pair is always met in time.
// Beyond it they do not: the impulse that stops the leading edge of a thin plank diving at
// 40 m/s spins it so fast that its far side swings through the ground within the same step.
// Sweeping every slow child too (aircraft taxiing, wrecks sliding) against the largest object
// in the world costs about a seventh of a combat scene's step (docs/physics.md).
constexpr btScalar kFootprintSweepShare = 1.0f;

// The first static or kinematic object a child meets on its way, ignoring surfaces it slides
// along or leaves.
struct ChildSweep : btCollisionWorld::ClosestConvexResultCallback {
  ChildSweep(const btCollisionObject* self, bool skip_terrain, int layer, const btVector3& from, const btVector3& to,
             btScalar allowed)
      : ClosestConvexResultCallback(from, to),
        self(self),
        skip_terrain(skip_terrain),
        bit(layer_bit(layer)),
        mask(PhysicsSettings::global().collision_mask(layer)),
        motion(to - from),
        allowed(allowed) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == self || !other->hasContactResponse() || !other->isStaticOrKinematicObject()) return false;
    if (skip_terrain && other->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) return false;
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0 &&
           (static_cast<uint32_t>(proxy->m_collisionFilterMask) & bit) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(motion) >= -allowed) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }

  const btCollisionObject* self;
  bool skip_terrain;
  uint32_t bit, mask;
  btVector3 motion;
  btScalar allowed;
};

// The earliest fraction of the step at which one of the body's fast children would touch
// something on its way from its pose now to `to` (1: nothing).
btScalar first_touch(const btCollisionWorld& world, const btRigidBody& body, const btTransform& to, btScalar allowed) {
  btScalar first = 1.0f;
  auto* compound = dynamic_cast<const btCompoundShape*>(body.getCollisionShape());
  if (!compound) return first;
  const btTransform& now = body.getWorldTransform();
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const btCollisionShape* shape = compound->getChildShape(i);
    if (!shape->isConvex()) continue;
    const btTransform& local = compound->getChildTransform(i);
    // Translation only, as Bullet sweeps: a turn within one step is left to the contacts.
    btTransform a = now * local, b(a.getBasis(), to * local.getOrigin());
    btScalar move = (b.getOrigin() - a.getOrigin()).length();
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    const btScalar thickness = std::min({ext.x(), ext.y(), ext.z()});
    if (move <= kSweepShare * thickness) continue;
    const bool skip_terrain = has_footprint_contacts(*shape) && move <= kFootprintSweepShare * thickness;
    auto* rec = static_cast<const ColliderRec*>(shape->getUserPointer());
    ChildSweep sweep(&body, skip_terrain, rec ? rec->layer : 0, a.getOrigin(), b.getOrigin(), allowed);
    world.convexSweepTest(static_cast<const btConvexShape*>(shape), a, b, sweep, allowed);
    if (sweep.hasHit()) first = std::min(first, sweep.m_closestHitFraction);
  }
  return first;
}

}  // namespace

SweptWorld::SweptWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

void SweptWorld::integrateTransforms(btScalar h) {
  const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    body.setHitFraction(1.0f);
    if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
    btTransform to;
    body.predictIntegratedTransform(h, to);
    btScalar f = first_touch(*this, body, to, allowed);
    if (f < 1.0f) body.predictIntegratedTransform(h * f, to);
    body.proceedToTransform(to);
  }
}

}  // namespace eng::detail
