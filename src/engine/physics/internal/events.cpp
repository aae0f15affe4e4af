// Delivering contact and trigger events to behaviours.
#include <algorithm>

#include "internal/world_state.h"

namespace eng::detail {

namespace {
// Orders pairs by first sequence number, then by second: (2, 9) comes before (3, 1). It must match
// the order in which pairs is kept, since dispatch_events searches that list by bisection.
bool key_less(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) { return a0 < a1 || (a0 == a1 && b0 < b1); }
}  // namespace

// A null rep falls back to the body's first collider, or to a static side's own collider. The
// velocity reported for a body is the one from before the solver ran.
SideInfo WorldState::side_info(const Side& s, const Ref<Collider>& rep) const {
  SideInfo info;
  info.collider = rep;
  if (s.body) {
    info.object = &s.body->component->game_object();
    info.body = s.body->component;
    info.velocity = s.body->pre_solve_velocity;
    if (!info.collider && !s.body->colliders.empty()) info.collider = s.body->colliders.front()->component;
  } else if (s.collider) {
    info.object = &s.collider->component->game_object();
    if (!info.collider) info.collider = s.collider->component;
  }
  return info;
}

// Drops the pairs that involve the side and returns their exit events for the caller to pass on.
// It reads both sides through the pair, so the side must still exist. Kept pairs stay in order,
// which the search in dispatch_events needs.
std::vector<PhysicsEvent> WorldState::remove_side(Side& side) {
  std::vector<PhysicsEvent> out;
  std::vector<PairState> keep;
  for (PairState& p : pairs) {
    if (p.a != &side && p.b != &side) {
      keep.push_back(std::move(p));
      continue;
    }
    auto exit = [&](PhysicsEvent::Kind kind, const Ref<Collider>& ra, const Ref<Collider>& rb) {
      PhysicsEvent e;
      e.kind = kind;
      e.a_seq = p.a_seq;
      e.b_seq = p.b_seq;
      e.a = side_info(*p.a, ra);
      e.b = side_info(*p.b, rb);
      // The side leaves now: report its current velocity.
      if (p.a->body) e.a.velocity = p.a->body->velocity;
      if (p.b->body) e.b.velocity = p.b->body->velocity;
      out.push_back(std::move(e));
    };
    // A pair that touched both as solid and as trigger ends with two events.
    if (p.solid) exit(PhysicsEvent::CollisionExit, p.a_collider, p.b_collider);
    if (p.trigger) exit(PhysicsEvent::TriggerExit, p.a_trigger, p.b_trigger);
  }
  pairs = std::move(keep);
  return out;
}

void WorldState::emit(std::vector<PhysicsEvent>&& out) {
  if (out.empty()) return;
  // During a sync no callback runs from here; the events join the queue that dispatch_events
  // empties.
  if (syncing) {
    for (PhysicsEvent& e : out) events.push_back(std::move(e));
    return;
  }
  if (scene.is_clearing()) return;
  for (const PhysicsEvent& e : out) deliver(e, true);
}

void WorldState::dispatch_events() {
  std::vector<PhysicsEvent> now;
  // Swapping the queue out first means events added by a callback wait for the next dispatch and
  // cannot disturb this loop.
  now.swap(events);
  for (const PhysicsEvent& e : now) {
    // Exits skip the lookup because their pair may already have left the list.
    if (e.kind != PhysicsEvent::CollisionExit && e.kind != PhysicsEvent::TriggerExit) {
      // A callback before this one may have ended the pair (a side disabled, destroyed at once).
      auto it = std::lower_bound(pairs.begin(), pairs.end(), e, [](const PairState& p, const PhysicsEvent& x) {
        return key_less(p.a_seq, p.b_seq, x.a_seq, x.b_seq);
      });
      if (it == pairs.end() || it->a_seq != e.a_seq || it->b_seq != e.b_seq) continue;
    }
    deliver(e);
  }
}

void WorldState::deliver(const PhysicsEvent& e, bool removal) {
  // On removal, objects that are inactive or awaiting destruction are not told.
  auto listens = [&](GameObject* go) {
    return go && (!removal || (go->active_in_hierarchy() && !go->destroy_pending()));
  };
  auto collision_for = [&](bool for_a) {
    const SideInfo& self = for_a ? e.a : e.b;
    const SideInfo& other = for_a ? e.b : e.a;
    Collision c;
    c.game_object = other.object.get();
    c.collider = other.collider.get();
    c.rigidbody = other.body.get();
    // Seen from the receiver: if a moves at (2, 0, 0) and b is at rest, a gets (2, 0, 0) and b
    // gets (-2, 0, 0).
    c.relative_velocity = self.velocity - other.velocity;
    c.contacts.reserve(e.points.size());
    for (const EventPoint& p : e.points) {
      ContactPoint cp;
      cp.point = p.point;
      // Stored normals point toward a, so b needs them reversed.
      cp.normal = for_a ? p.normal : -p.normal;
      cp.separation = p.separation;
      cp.this_collider = (for_a ? p.a_collider : p.b_collider).get();
      cp.other_collider = (for_a ? p.b_collider : p.a_collider).get();
      c.contacts.push_back(cp);
    }
    return c;
  };
  auto send_collision = [&](bool for_a) {
    GameObject* receiver = (for_a ? e.a : e.b).object.get();
    if (!listens(receiver)) return;
    // Built per receiver just before its callbacks, so the second side's data already reflects
    // whatever the first side's callbacks destroyed.
    Collision c = collision_for(for_a);
    scene.for_each_behaviour(*receiver, [&](Behaviour& bh) {
      if (e.kind == PhysicsEvent::CollisionEnter) bh.on_collision_enter(c);
      else if (e.kind == PhysicsEvent::CollisionStay) bh.on_collision_stay(c);
      else bh.on_collision_exit(c);
    });
  };
  auto send_trigger = [&](bool for_a) {
    const SideInfo& self = for_a ? e.a : e.b;
    const SideInfo& other = for_a ? e.b : e.a;
    Collider* other_collider = other.collider.get();
    if (!other_collider) return;
    // The touching collider's object hears it, and its body's object if that is another one.
    GameObject* receivers[2] = {nullptr, nullptr};
    if (Collider* mine = self.collider.get()) receivers[0] = &mine->game_object();
    // The second slot stays null when both are the same object, which prevents a double call.
    if (GameObject* obj = self.object.get(); obj && obj != receivers[0]) receivers[1] = obj;
    for (GameObject* r : receivers) {
      if (!listens(r)) continue;
      scene.for_each_behaviour(*r, [&](Behaviour& bh) {
        // Re-check: an earlier callback may have destroyed the other collider at once.
        Collider* o = other.collider.get();
        if (!o) return;
        if (e.kind == PhysicsEvent::TriggerEnter) bh.on_trigger_enter(*o);
        else bh.on_trigger_exit(*o);
      });
    }
  };
  bool trigger = e.kind == PhysicsEvent::TriggerEnter || e.kind == PhysicsEvent::TriggerExit;
  if (trigger) {
    send_trigger(true);
    send_trigger(false);
  } else {
    send_collision(true);
    send_collision(false);
  }
}

}  // namespace eng::detail
