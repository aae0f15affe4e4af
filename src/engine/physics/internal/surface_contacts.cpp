#include "internal/surface_contacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>

#include "internal/world_state.h"

namespace eng::detail {

namespace {

// The outward normal of a surface triangle in the surface's frame: a terrain's faces look up
// (its y axis), a mesh's out of Bullet's (v1 - v0) x (v2 - v0). False for a degenerate triangle.
bool face_normal(const btVector3* v, bool terrain, btVector3& n) {
  n = (v[1] - v[0]).cross(v[2] - v[0]);
  btScalar len2 = n.length2();
  if (!(len2 > btScalar(1e-12))) return false;
  n /= btSqrt(len2);
  if (terrain && n.y() < 0) n = -n;
  return true;
}

// The three edges of a triangle as planes through them, facing inward: a point lies over the
// triangle (seen along its normal) when it is on the inner side of all three.
struct EdgePlanes {
  btVector3 inward[3];
  btScalar offset[3];

  EdgePlanes(const btVector3* v, const btVector3& n) {
    for (int i = 0; i < 3; ++i) {
      const btVector3& a = v[i];
      inward[i] = n.cross(v[(i + 1) % 3] - a);
      if (inward[i].dot(v[(i + 2) % 3] - a) < 0) inward[i] = -inward[i];
      offset[i] = inward[i].dot(a);
    }
  }

  bool over(const btVector3& p) const {
    return inward[0].dot(p) >= offset[0] && inward[1].dot(p) >= offset[1] && inward[2].dot(p) >= offset[2];
  }
};

constexpr int kMaxCorners = 256;

// Corners of a box or hull without its margin, in its own frame.
int core_points(const btConvexShape* shape, btVector3* out) {
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin();
    for (int i = 0; i < 8; ++i)
      out[i] = btVector3(i & 1 ? -h.x() : h.x(), i & 2 ? -h.y() : h.y(), i & 4 ? -h.z() : h.z());
    return 8;
  }
  if (shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
    auto* hull = static_cast<const btConvexHullShape*>(shape);
    int n = std::min(hull->getNumPoints(), kMaxCorners);
    for (int i = 0; i < n; ++i) out[i] = hull->getScaledPoint(i);
    return n;
  }
  return 0;
}

// Keeps a point as Bullet keeps its own: one near an old point takes its place (and its
// accumulated impulses, for warm starting); a full manifold keeps the deepest and widest four.
void keep_point(btPersistentManifold& m, const btManifoldPoint& pt) {
  int i = m.getCacheEntry(pt);
  if (i >= 0) m.replaceContactPoint(pt, i);
  else m.addManifoldPoint(pt, true);
}

btVector3 velocity_at(const btRigidBody* b, const btVector3& p) {
  return b ? b->getVelocityInLocalPoint(p - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Adds the footprint points of one convex against the triangles it is offered.
struct FootprintCallback : btTriangleCallback {
  const btVector3* points = nullptr;  // the convex's corners, in the surface's frame
  int count = 0;
  btVector3 centre;                   // of the corners
  btScalar margin = 0, threshold = 0, h = 0;
  btScalar reach = 0;                 // farthest ahead a corner can be and still arrive in the step
  bool terrain = false;
  btTransform surface_xf;
  const btCollisionObject* convex_object = nullptr;  // the manifold's first object
  const btCollisionObject* surface_object = nullptr;
  const btRigidBody* convex_body = nullptr;
  const btRigidBody* surface_body = nullptr;
  ColliderRec* convex_rec = nullptr;
  ColliderRec* surface_rec = nullptr;
  btPersistentManifold* manifold = nullptr;

  void processTriangle(btVector3* v, int, int) override {
    btVector3 n;
    if (!face_normal(v, terrain, n)) return;
    if (!terrain) {
      // A mesh is solid behind a face only while the convex still reaches in front of it: a
      // body under a deck is not pulled up through it.
      btScalar front = -BT_LARGE_FLOAT;
      for (int i = 0; i < count; ++i) front = std::max(front, (points[i] - v[0]).dot(n));
      if (!(front + margin > 0)) return;
    }
    // The corners of the half facing the surface (only they touch it) that lie below it or
    // within reach ahead of it.
    int near[kMaxCorners];
    btScalar depth[kMaxCorners];
    int candidates = 0;
    const btScalar plane = v[0].dot(n) + margin;  // the convex's surface lies `margin` below a corner
    const btScalar mid = centre.dot(n);
    for (int i = 0; i < count; ++i) {
      btScalar along = points[i].dot(n);
      if (!(along < mid)) continue;
      btScalar d = along - plane;
      if (d >= reach) continue;
      near[candidates] = i;
      depth[candidates++] = d;
    }
    if (candidates == 0) return;
    const EdgePlanes edges(v, n);
    const btVector3 nw = surface_xf.getBasis() * n;
    for (int k = 0; k < candidates; ++k) {
      const btScalar d = depth[k];
      const btVector3 s = points[near[k]] - n * margin;
      if (!edges.over(s)) continue;
      btVector3 on_convex = surface_xf * s, on_surface = surface_xf * (s - n * d);
      if (d >= threshold) {
        // Ahead of the surface: kept only if the corner gets there within the step.
        btScalar approach = -(velocity_at(convex_body, on_convex) - velocity_at(surface_body, on_surface)).dot(nw) * h;
        if (!(d < threshold + approach)) continue;
      }
      btManifoldPoint pt(convex_object->getWorldTransform().invXform(on_convex),
                         surface_object->getWorldTransform().invXform(on_surface), nw, d);
      pt.m_positionWorldOnA = on_convex;
      pt.m_positionWorldOnB = on_surface;
      btPlaneSpace1(nw, pt.m_lateralFrictionDir1, pt.m_lateralFrictionDir2);
      apply_materials(pt, convex_rec, surface_rec);
      keep_point(*manifold, pt);
    }
  }
};

btScalar speed_bound(const btRigidBody* b, btScalar disc) {
  return b ? b->getLinearVelocity().length() + b->getAngularVelocity().length() * disc : 0;
}

// Bullet's convex-versus-triangles contacts, then the footprint points.
class SurfaceAlgorithm : public btConvexConcaveCollisionAlgorithm {
 public:
  SurfaceAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                   const btCollisionObjectWrapper* b, bool swapped)
      : btConvexConcaveCollisionAlgorithm(ci, a, b, swapped), swapped_(swapped) {}

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    btConvexConcaveCollisionAlgorithm::processCollision(a, b, info, out);
    const btCollisionObjectWrapper* convex_w = swapped_ ? b : a;
    const btCollisionObjectWrapper* surface_w = swapped_ ? a : b;
    btPersistentManifold* m = out->getPersistentManifold();
    if (!m) return;
    auto* convex = static_cast<const btConvexShape*>(convex_w->getCollisionShape());
    btVector3 local[kMaxCorners];
    int count = core_points(convex, local);
    if (count == 0) return;
    const btTransform& sx = surface_w->getWorldTransform();
    btTransform to_surface = sx.inverseTimes(convex_w->getWorldTransform());
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < count; ++i) {
      local[i] = to_surface * local[i];
      centre += local[i];
    }

    FootprintCallback cb;
    cb.points = local;
    cb.count = count;
    cb.centre = centre / btScalar(count);
    cb.margin = convex->getMargin();
    cb.threshold = m->getContactBreakingThreshold();
    cb.h = info.m_timeStep;
    cb.terrain = surface_w->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    cb.surface_xf = sx;
    cb.convex_object = convex_w->getCollisionObject();
    cb.surface_object = surface_w->getCollisionObject();
    cb.convex_body = btRigidBody::upcast(cb.convex_object);
    cb.surface_body = btRigidBody::upcast(cb.surface_object);
    cb.convex_rec = collider_of_wrapper(convex_w);
    cb.surface_rec = collider_of_wrapper(surface_w);
    cb.manifold = m;
    // Far enough ahead for what the two can close in the step.
    cb.reach = cb.threshold + (speed_bound(cb.convex_body, convex->getAngularMotionDisc()) +
                               speed_bound(cb.surface_body, 0)) * cb.h;
    btVector3 lo, hi;
    convex->getAabb(to_surface, lo, hi);
    btVector3 pad(cb.reach, cb.reach, cb.reach);
    static_cast<const btConcaveShape*>(surface_w->getCollisionShape())->processAllTriangles(&cb, lo - pad, hi + pad);
  }

  template <bool Swapped>
  struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SurfaceAlgorithm));
      return new (mem) SurfaceAlgorithm(ci, a, b, Swapped);
    }
  };

 private:
  bool swapped_;
};

SurfaceAlgorithm::Create<false> create_convex_first;
SurfaceAlgorithm::Create<true> create_surface_first;

}  // namespace

bool has_footprint_contacts(const btCollisionShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE;
}

int surface_algorithm_size() { return static_cast<int>(sizeof(SurfaceAlgorithm)); }

void register_surface_algorithms(btCollisionDispatcher& dispatcher) {
  // The shapes has_footprint_contacts names.
  for (int convex : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE})
    for (int surface : {TERRAIN_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE}) {
      dispatcher.registerCollisionCreateFunc(convex, surface, &create_convex_first);
      dispatcher.registerCollisionCreateFunc(surface, convex, &create_surface_first);
    }
}

}  // namespace eng::detail
