// Raycasts and overlap tests. Rays filter by the layer of the collider actually met, inside the
// broadphase walk and before any shape is tested, so a trigger or a masked compound child in
// front never hides what lies behind it.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/physics_settings.h"
#include "internal/world_state.h"

namespace eng::detail {

namespace {

// Collects the nearest hit on one shape.
class ShapeRay : public btCollisionWorld::RayResultCallback {
 public:
  // Starting the closest fraction at limit makes hits at or beyond it count as misses.
  ShapeRay(btScalar limit, const btMatrix3x3& basis) : basis_(basis) {
    m_closestHitFraction = limit;
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      // Bullet may report the normal in the shape's own frame; the basis turns it to world space.
      normal = normal_in_world ? r.m_hitNormalLocal : basis_ * r.m_hitNormalLocal;
      hit = true;
    }
    // Returning the nearest fraction so far lets Bullet skip triangles that lie farther along the
    // ray.
    return m_closestHitFraction;
  }
  bool hit = false;
  btVector3 normal{0, 1, 0};

 private:
  btMatrix3x3 basis_;
};

// Convex casts give normals a little off on large shapes; a capsule's is easy to get exactly.
btVector3 exact_normal(const btCollisionShape* shape, const btTransform& xf, const btVector3& point, const btVector3& cast) {
  if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return cast;
  auto* capsule = static_cast<const btCapsuleShape*>(shape);
  btVector3 local = xf.invXform(point);
  int up = capsule->getUpAxis();
  btVector3 axis_point(0, 0, 0);
  // Nearest point on the capsule's core segment; the normal runs from there to the hit. With up
  // axis y and half height 0.5, a local hit at (0.5, 0.8, 0) gives (0, 0.5, 0) and the direction
  // (0.5, 0.3, 0).
  axis_point[up] = btClamped(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
  btVector3 d = local - axis_point;
  // A point exactly on the segment has no direction, so the cast's normal is kept.
  return d.length2() > 0 ? xf.getBasis() * d.normalized() : cast;
}

// Exact and much cheaper than a convex cast for the two commonest shapes. False when the ray
// misses, or starts inside (a collider containing the origin is not seen).
bool ray_box(const btBoxShape& box, const btTransform& xf, const btVector3& from, const btVector3& to, btScalar limit,
             btScalar& fraction, btVector3& normal) {
  // In the box's frame its faces are axis-aligned slabs. The transform has no scale, so fractions
  // along the ray stay the same as in world space.
  btVector3 o = xf.invXform(from);
  btVector3 d = xf.invXform(to) - o;
  btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int axis = -1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(o[i]) > half[i]) inside = false;
    // A ray parallel to this slab never crosses its faces: it misses if it runs outside them,
    // otherwise the other axes decide.
    if (btFabs(d[i]) < btScalar(1e-12)) {
      if (btFabs(o[i]) > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is in the box once it has entered all slabs, so the latest entry counts and its axis
    // names the face hit. With o.x = -3, d.x = 4 and half.x = 1, x is entered at 0.5 and left at
    // 1.
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = btMin(exit, t1);
  }
  // Rejects a start inside, slabs that are not all crossed at once, a box behind the start, and a
  // hit no nearer than limit.
  if (inside || axis < 0 || enter > exit || enter < 0 || enter >= limit) return false;
  btVector3 n(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1 : 1;
  fraction = enter;
  normal = xf.getBasis() * n;
  return true;
}

// Solves |o + t d| = radius for the smaller t, the entry point. For radius 1 at the origin and a
// ray from (-3, 0, 0) to (1, 0, 0), a = 16, b = -12 and c = 8, so disc = 16 and t = (12 - 4) / 16
// = 0.5.
bool ray_sphere(btScalar radius, const btTransform& xf, const btVector3& from, const btVector3& to, btScalar limit,
                btScalar& fraction, btVector3& normal) {
  btVector3 o = from - xf.getOrigin();
  btVector3 d = to - from;
  btScalar c = o.length2() - radius * radius;
  if (c <= 0) return false;  // starts inside
  btScalar a = d.length2(), b = o.dot(d);
  btScalar disc = b * b - a * c;
  // With the start outside, b >= 0 means the ray does not approach the centre; a negative disc
  // means its line passes by.
  if (a <= 0 || b >= 0 || disc < 0) return false;
  btScalar t = (-b - btSqrt(disc)) / a;
  if (t < 0 || t >= limit) return false;
  fraction = t;
  normal = (o + d * t).normalized();
  return true;
}

// Visits the broadphase objects along a ray and tests their colliders one by one. With all null it
// keeps only the nearest hit in best; otherwise it appends each collider's hit, unsorted. The ray
// must have length, since the constructor normalizes its direction.
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(Vec3 from, Vec3 to, uint32_t mask, const Side* exclude, std::vector<RayHitRec>* all)
      : from_(to_bt(from)), to_(to_bt(to)), mask_(mask), exclude_(exclude), all_(all) {
    from_t_.setIdentity();
    from_t_.setOrigin(from_);
    to_t_.setIdentity();
    to_t_.setOrigin(to_);
    btVector3 dir = (to_ - from_).normalized();
    for (int i = 0; i < 3; ++i) {
      // Bullet's tree walk reads these inverse directions, signs and length, so they must be set
      // before rayTest. A large number stands in for the inverse of a zero component.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = dir.dot(to_ - from_);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!obj->hasContactResponse()) return true;  // triggers are never hit
    // A body's group is the union of its colliders' layers, so this only rules out whole objects;
    // children are checked again below.
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask_)) return true;
    Side* side = WorldState::side_of(obj);
    if (!side || side == exclude_) return true;
    // A static side has a single collider and its shape is the object's own, so there are no
    // children to walk.
    if (side->collider) {
      test(obj, side, side->collider, obj->getCollisionShape(), obj->getWorldTransform());
      return true;
    }
    auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    const btTransform& xf = obj->getWorldTransform();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound->getChildShape(i);
      auto* rec = static_cast<ColliderRec*>(child->getUserPointer());
      if (!rec || !(layer_bit(rec->layer) & mask_)) continue;
      test(obj, side, rec, child, xf * compound->getChildTransform(i));
    }
    return true;
  }

  RayHitRec best;
  bool found = false;

 private:
  void test(btCollisionObject* obj, Side* side, ColliderRec* rec, const btCollisionShape* shape, const btTransform& xf) {
    // In nearest mode each hit shortens the ray for later shapes; when collecting all, the full
    // length stays open.
    btScalar limit = all_ ? btScalar(1) : best.fraction;
    btVector3 lo, hi, n;
    shape->getAabb(xf, lo, hi);
    // btRayAabb overwrites its parameter, so it gets a copy and limit stays intact for the exact
    // test.
    btScalar param = limit;
    if (!btRayAabb(from_, to_, lo, hi, param, n)) return;
    btScalar fraction;
    btVector3 normal;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      if (!ray_box(*static_cast<const btBoxShape*>(shape), xf, from_, to_, limit, fraction, normal)) return;
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      if (!ray_sphere(static_cast<const btSphereShape*>(shape)->getRadius(), xf, from_, to_, limit, fraction, normal))
        return;
    } else {
      ShapeRay ray(limit, xf.getBasis());
      btCollisionWorld::rayTestSingle(from_t_, to_t_, obj, shape, xf, ray);
      if (!ray.hit) return;
      if (shape->isConvex()) {
        // A ray that starts inside a convex collider does not see it.
        btGjkEpaSolver2::sResults r;
        // A negative signed distance means the start is inside. The box and sphere tests make this
        // check themselves, and triangle meshes have no such rule here.
        if (btGjkEpaSolver2::SignedDistance(from_, 0, static_cast<const btConvexShape*>(shape), xf, r) < 0) return;
      }
      fraction = ray.m_closestHitFraction;
      normal = exact_normal(shape, xf, from_.lerp(to_, fraction), ray.normal);
    }
    RayHitRec h{rec, side, fraction, from_bt(normal)};
    if (all_) {
      all_->push_back(h);
    } else if (!found || h.fraction < best.fraction) {
      best = h;
      found = true;
    }
  }

  btVector3 from_, to_;
  btTransform from_t_, to_t_;
  uint32_t mask_;
  const Side* exclude_;
  std::vector<RayHitRec>* all_;
};

}  // namespace

bool WorldState::ray_closest(Vec3 from, Vec3 to, uint32_t mask, const Side* exclude, RayHitRec& out) {
  // An empty mask can match nothing, and a zero-length ray has no direction to normalize.
  if (mask == 0 || from == to) return false;
  RayWalk walk(from, to, mask, exclude, nullptr);
  broadphase->rayTest(to_bt(from), to_bt(to), walk);
  if (!walk.found) return false;
  out = walk.best;
  return true;
}

void WorldState::ray_all(Vec3 from, Vec3 to, uint32_t mask, std::vector<RayHitRec>& out) {
  out.clear();
  if (mask == 0 || from == to) return;
  RayWalk walk(from, to, mask, nullptr, &out);
  broadphase->rayTest(to_bt(from), to_bt(to), walk);
  // Equal fractions are ordered by the collider's sequence number, so ties do not depend on the
  // order of the broadphase walk.
  std::sort(out.begin(), out.end(), [](const RayHitRec& a, const RayHitRec& b) {
    return a.fraction < b.fraction || (a.fraction == b.fraction && a.rec->seq < b.rec->seq);
  });
}

// from and to must be the ends used for the ray, because the fraction is relative to them: 0.25 of
// a ray 20 long is a distance of 5.
RaycastHit WorldState::make_hit(const RayHitRec& r, Vec3 from, Vec3 to) const {
  RaycastHit h;
  Vec3 d = to - from;
  h.point = from + d * r.fraction;
  h.distance = d.magnitude() * r.fraction;
  h.normal = r.normal.normalized();
  const ColliderRec& c = *r.rec;
  h.collider = c.component;
  h.rigidbody = c.owner ? c.owner->component : nullptr;
  // The transform is the body's when there is one, while game_object is the collider's, so the two
  // can differ for a collider on a child.
  h.transform = h.rigidbody ? &h.rigidbody->transform() : &c.component->transform();
  h.game_object = &c.component->game_object();
  return h;
}

std::vector<ColliderRec*> WorldState::overlap_sphere(Vec3 center, float radius, uint32_t mask, bool include_triggers) {
  std::vector<ColliderRec*> out;
  // Written as a negated test so that a NaN radius is rejected along with negative ones.
  if (mask == 0 || !(radius >= 0.0f)) return out;
  // The floor lets a radius of zero work as a point probe.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  btTransform at;
  at.setIdentity();
  at.setOrigin(to_bt(center));
  probe.setWorldTransform(at);

  struct Candidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* p) override {
      objects.push_back(static_cast<btCollisionObject*>(p->m_clientObject));
      return true;
    }
  } candidates;
  btVector3 r3(radius, radius, radius);
  broadphase->aabbTest(to_bt(center) - r3, to_bt(center) + r3, candidates);

  struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* target = nullptr;
    uint32_t mask = 0;
    bool triggers = false;
    std::vector<ColliderRec*>* out = nullptr;
    // The loop below has already filtered the objects, and the probe has no layer of its own to
    // compare.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports points that are close but still apart; only touching or overlapping
      // ones count.
      if (cp.getDistance() > 0.0f) return 0;
      // Bullet may pass the two objects in either order, so the target's side is looked up.
      const btCollisionObjectWrapper* w = w0->getCollisionObject() == target ? w0 : w1;
      ColliderRec* r = collider_of_wrapper(w);
      // The exact layer test, on the collider actually touched.
      if (r && (layer_bit(r->layer) & mask) && (triggers || !r->trigger)) out->push_back(r);
      return 0;
    }
  } touching;
  touching.mask = mask;
  touching.triggers = include_triggers;
  touching.out = &out;
  for (btCollisionObject* obj : candidates.objects) {
    if (!side_of(obj)) continue;
    if (!include_triggers && !obj->hasContactResponse()) continue;
    if (!(static_cast<uint32_t>(obj->getBroadphaseHandle()->m_collisionFilterGroup) & mask)) continue;
    touching.target = obj;
    world->contactPairTest(&probe, obj, touching);
  }
  // One collider can yield several contact points. Sorting by sequence number puts its repeats
  // side by side, which unique needs, and fixes the order of the result.
  std::sort(out.begin(), out.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->seq < b->seq; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace eng::detail
