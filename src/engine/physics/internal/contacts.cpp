// Which pairs Bullet considers, per-point materials, and contact and trigger events.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/physics/physics_settings.h"
#include "internal/world_state.h"

namespace eng::detail {

// ---------------------------------------------------------------- filtering

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Body level: the union of the children's layer bits against the union of their matrix rows.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const Side* s0 = WorldState::side_of(o0);
  const Side* s1 = WorldState::side_of(o1);
  if (!s0 || !s1) return true;  // a query probe
  if (s0 == s1) return false;   // a body's triggers never meet its own solids
  bool moving0 = s0->body != nullptr, moving1 = s1->body != nullptr;
  if (!o0->hasContactResponse() || !o1->hasContactResponse()) return moving0 || moving1;
  // Solids: at least one side must be dynamic (kinematic and static never push each other).
  return (moving0 && !o0->isStaticOrKinematicObject()) || (moving1 && !o1->isStaticOrKinematicObject());
}

namespace {

// Child level: the exact matrix test for one collider against another.
bool child_pair_allowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ra = static_cast<const ColliderRec*>(a->getUserPointer());
  auto* rb = static_cast<const ColliderRec*>(b->getUserPointer());
  if (!ra || !rb) return true;
  return PhysicsSettings::global().layers_collide(ra->layer, rb->layer);
}

bool on_contact_added(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  apply_materials(p, collider_of_wrapper(w0), collider_of_wrapper(w1));
  return true;
}

}  // namespace

void install_bullet_callbacks() {
  // Process-wide hooks of Bullet; they read only our shapes' user pointers, so any number of
  // worlds can share them.
  gCompoundChildShapePairCallback = &child_pair_allowed;
  gCompoundCompoundChildShapePairCallback = &child_pair_allowed;
  gContactAddedCallback = &on_contact_added;
}

ColliderRec* collider_of_wrapper(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (const btCollisionShape* s = w->getCollisionShape())
      if (auto* r = static_cast<ColliderRec*>(s->getUserPointer())) return r;
  return nullptr;
}

void apply_materials(btManifoldPoint& p, ColliderRec* a, ColliderRec* b) {
  // The point remembers its colliders (slot + 1; 0 for none) for the contact reports. Bullet
  // stores compound child or triangle indices here, which we do not use.
  p.m_index0 = a ? static_cast<int>(a->slot) + 1 : 0;
  p.m_index1 = b ? static_cast<int>(b->slot) + 1 : 0;
  PhysicMaterial none;
  const PhysicMaterial& ma = a ? a->material : none;
  const PhysicMaterial& mb = b ? b->material : none;
  p.m_combinedFriction = 0.5f * (ma.dynamic_friction + mb.dynamic_friction);
  p.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
}

namespace {

struct RawPoint {
  Vec3 point;
  Vec3 normal;  // toward side a
  float separation;
  ColliderRec* a;
  ColliderRec* b;
};

struct Touch {
  uint64_t a_seq, b_seq;
  Side* a;
  Side* b;
  bool solid = false, trigger = false;
  ColliderRec* a_solid = nullptr;
  ColliderRec* b_solid = nullptr;
  ColliderRec* a_trigger = nullptr;
  ColliderRec* b_trigger = nullptr;
  std::vector<RawPoint> points;
};

bool key_less(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) { return a0 < a1 || (a0 == a1 && b0 < b1); }

Ref<Collider> ref_of(ColliderRec* r) { return r ? Ref<Collider>(r->component) : Ref<Collider>(); }

}  // namespace

void WorldState::collect_contacts() {
  std::vector<Touch> touches;
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    Side* s0 = side_of(o0);
    Side* s1 = side_of(o1);
    if (!s0 || !s1 || s0 == s1) continue;
    bool trig = !o0->hasContactResponse() || !o1->hasContactResponse();
    const btScalar near = m->getContactBreakingThreshold();
    bool flip = s0->seq > s1->seq;
    Touch t;
    t.a = flip ? s1 : s0;
    t.b = flip ? s0 : s1;
    t.a_seq = t.a->seq;
    t.b_seq = t.b->seq;
    for (int j = 0; j < np; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      ColliderRec* c0 = tagged(p.m_index0);
      ColliderRec* c1 = tagged(p.m_index1);
      ColliderRec* ca = flip ? c1 : c0;
      ColliderRec* cb = flip ? c0 : c1;
      if (trig) {
        // Trigger volumes count real overlap only.
        if (p.getDistance() > 0.0f) continue;
        if (!t.trigger) {
          t.a_trigger = ca;
          t.b_trigger = cb;
        }
        t.trigger = true;
      } else {
        // A point farther apart than Bullet keeps its own is one of the footprint points still
        // ahead of the surface: it counts once the solver had to push on it.
        if (p.getDistance() > near && !(p.getAppliedImpulse() > 0.0f)) continue;
        // Any other kept point of a solid pair counts: Bullet keeps points a little apart and
        // its solver already acts on them, so this is where the impact shows.
        if (!t.solid) {
          t.a_solid = ca;
          t.b_solid = cb;
        }
        t.solid = true;
        Vec3 normal = from_bt(p.m_normalWorldOnB);  // from body1 toward body0
        Vec3 mid = (from_bt(p.getPositionWorldOnA()) + from_bt(p.getPositionWorldOnB())) * 0.5f;
        t.points.push_back({mid, flip ? -normal : normal, p.getDistance(), ca, cb});
      }
    }
    if (t.solid || t.trigger) touches.push_back(std::move(t));
  }
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return key_less(x.a_seq, x.b_seq, y.a_seq, y.b_seq); });
  // One entry per pair of sides, however many manifolds it had.
  std::vector<Touch> merged;
  for (Touch& t : touches) {
    if (!merged.empty() && merged.back().a_seq == t.a_seq && merged.back().b_seq == t.b_seq) {
      Touch& m = merged.back();
      if (t.solid && !m.solid) {
        m.a_solid = t.a_solid;
        m.b_solid = t.b_solid;
      }
      if (t.trigger && !m.trigger) {
        m.a_trigger = t.a_trigger;
        m.b_trigger = t.b_trigger;
      }
      m.solid |= t.solid;
      m.trigger |= t.trigger;
      m.points.insert(m.points.end(), t.points.begin(), t.points.end());
    } else {
      merged.push_back(std::move(t));
    }
  }

  auto make_event = [&](PhysicsEvent::Kind kind, const PairState& p, const std::vector<RawPoint>* pts) {
    PhysicsEvent e;
    e.kind = kind;
    e.a_seq = p.a_seq;
    e.b_seq = p.b_seq;
    bool trigger = kind == PhysicsEvent::TriggerEnter || kind == PhysicsEvent::TriggerExit;
    e.a = side_info(*p.a, trigger ? p.a_trigger : p.a_collider);
    e.b = side_info(*p.b, trigger ? p.b_trigger : p.b_collider);
    if (pts)
      for (const RawPoint& r : *pts) e.points.push_back({r.point, r.normal, r.separation, ref_of(r.a), ref_of(r.b)});
    events.push_back(std::move(e));
  };

  std::vector<PairState> next;
  next.reserve(merged.size());
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < merged.size()) {
    bool take_old = j >= merged.size() ||
                    (i < pairs.size() && key_less(pairs[i].a_seq, pairs[i].b_seq, merged[j].a_seq, merged[j].b_seq));
    bool take_new = i >= pairs.size() ||
                    (j < merged.size() && key_less(merged[j].a_seq, merged[j].b_seq, pairs[i].a_seq, pairs[i].b_seq));
    if (take_old) {
      const PairState& old = pairs[i++];
      if (old.solid) make_event(PhysicsEvent::CollisionExit, old, nullptr);
      if (old.trigger) make_event(PhysicsEvent::TriggerExit, old, nullptr);
      continue;
    }
    const Touch& t = merged[j++];
    PairState p;
    bool was_solid = false, was_trigger = false;
    if (!take_new) {
      p = pairs[i++];
      was_solid = p.solid;
      was_trigger = p.trigger;
    }
    p.a_seq = t.a_seq;
    p.b_seq = t.b_seq;
    p.a = t.a;
    p.b = t.b;
    p.solid = t.solid;
    p.trigger = t.trigger;
    if (t.solid) {
      p.a_collider = ref_of(t.a_solid);
      p.b_collider = ref_of(t.b_solid);
    }
    if (t.trigger) {
      p.a_trigger = ref_of(t.a_trigger);
      p.b_trigger = ref_of(t.b_trigger);
    }
    if (t.solid) make_event(was_solid ? PhysicsEvent::CollisionStay : PhysicsEvent::CollisionEnter, p, &t.points);
    else if (was_solid) make_event(PhysicsEvent::CollisionExit, p, nullptr);
    if (t.trigger && !was_trigger) make_event(PhysicsEvent::TriggerEnter, p, nullptr);
    else if (!t.trigger && was_trigger) make_event(PhysicsEvent::TriggerExit, p, nullptr);
    next.push_back(std::move(p));
  }
  pairs = std::move(next);
}

}  // namespace eng::detail
