/*
 * Runs the life of a scene's objects: creation, cloning, waking, the per-step and per-frame
 * phases, and destruction. Components get awake, then on_enable, and behaviours wait in
 * pending_start_ for start before any walk updates them. Behaviours sit in one table sorted by
 * execution order, which changes only in ways that keep a running walk valid. Ordinary destroys
 * are queued and carried out by flush_destroys, which tears objects down first and frees them in
 * one batch afterwards. A template store keeps and copies objects but runs no component callbacks
 * on activation or teardown.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

int64_t Time::seconds_to_steps(float seconds) {
  // Written as a negated test so that NaN also gives 1, along with zero and negative times.
  if (!(seconds > 0.0f)) return 1;
  // A small allowance keeps 0.1 s at exactly 5 steps despite float rounding.
  return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds / kFixedDeltaTime - 1e-4)));
}

Scene::Scene(bool template_store) : template_store_(template_store) {}

Scene::~Scene() {
  // From here destroy() ignores requests, so on_destroy callbacks cannot queue work that no flush
  // would carry out.
  tearing_down_ = true;
  clearing_ = true;
  // Roots first; destroy_now takes the children with them.
  std::vector<GameObject*> roots = root_objects();
  for (GameObject* go : roots) destroy_now(*go);
  collect_doomed();
  objects_.clear();
  // Systems go last, so they still exist while the components are being torn down.
  systems_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& Scene::create_bare(std::unique_ptr<Transform> transform, std::string name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject& ref = *go;
  ref.scene_ = this;
  ref.name = std::move(name);
  if (!transform) transform = std::make_unique<Transform>();
  TypeRegistry::global().get_or_add<Transform>();
  transform->game_object_ = &ref;
  ref.transform_ = transform.get();
  // The transform must be component 0: the destructor and clone_tree both rely on that index.
  ref.components_.push_back(std::move(transform));
  objects_.push_back(std::move(go));
  if (parent) {
    ref.transform_->parent_ = parent;
    parent->children_.push_back(ref.transform_);
    // The parent's state is copied directly and no callback runs, which lets clone_tree fill in
    // the object before anything wakes.
    ref.active_in_hierarchy_ = parent->game_object().active_in_hierarchy_;
  }
  return ref;
}

GameObject& Scene::create_object(std::string name, Transform* parent) {
  return create_object(nullptr, std::move(name), parent);
}

GameObject& Scene::create_object(std::unique_ptr<Transform> transform, std::string name, Transform* parent) {
  GameObject& go = create_bare(std::move(transform), std::move(name), parent);
  if (!template_store_ && go.active_in_hierarchy_) component_awake_and_enable(go.transform());
  return go;
}

void Scene::attach_component(GameObject& go, std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.game_object_ = &go;
  go.components_.push_back(std::move(c));
  // The behaviour joins the table before awake runs, so an awake that destroys its own component
  // finds an entry to remove.
  if (auto* b = dynamic_cast<Behaviour*>(&ref); b && !template_store_) add_behaviour(*b);
  if (!template_store_ && go.active_in_hierarchy_) component_awake_and_enable(ref);
}

void Scene::component_awake_and_enable(Component& c) {
  if (template_store_) return;
  if (!c.awoken_) {
    // Set before the call, so an awake that leads back here cannot run a second time.
    c.awoken_ = true;
    c.awake();
  }
  // Tested after awake, which may have disabled the component, deactivated its object or asked for
  // its destruction. A disabled component still gets awake, but no on_enable.
  if (c.enabled_ && c.game_object_->active_in_hierarchy_ && !c.destroy_pending()) component_enable(c);
}

void Scene::component_enable(Component& c) {
  if (c.enable_called_) return;
  // This flag pairs the callbacks: on_enable cannot repeat without an on_disable between, and
  // on_disable runs only after an on_enable.
  c.enable_called_ = true;
  c.on_enable();
  // Enabling, disabling and enabling again before the first start queues the behaviour twice;
  // run_pending_starts skips the second entry because started_ is set by then.
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_) pending_start_.push_back(b);
}

void Scene::component_disable(Component& c) {
  if (!c.enable_called_) return;
  c.enable_called_ = false;
  c.on_disable();
}

void Scene::set_component_enabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // On an inactive object or before awake only the flag changes, and component_awake_and_enable
  // reads it later.
  if (template_store_ || !c.awoken_ || !c.game_object_->active_in_hierarchy_) return;
  if (enabled) component_enable(c);
  else component_disable(c);
}

void Scene::propagate_active(GameObject& go, bool active) {
  // An unchanged state ends the walk here, so a child switched off by its own flag shields its
  // whole subtree when an ancestor is toggled.
  if (go.active_in_hierarchy_ == active) return;
  go.active_in_hierarchy_ = active;
  if (!template_store_) {
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      if (active) component_awake_and_enable(c);
      else component_disable(c);
    }
  }
  for (size_t i = 0; i < go.transform_->children_.size(); ++i) {
    GameObject& child = go.transform_->children_[i]->game_object();
    // With the parent turning on, a child whose own flag is off gets true && false and stays
    // inactive; with the parent turning off, each child gets false.
    propagate_active(child, active && child.active_self_);
  }
}

// ---------------------------------------------------------------- cloning

GameObject& Scene::clone_tree(const GameObject& src, Transform* parent, CloneContext& ctx,
                              std::vector<std::pair<const Component*, Component*>>& pairs,
                              std::vector<GameObject*>& created) {
  const Transform& st = src.transform();
  std::unique_ptr<Transform> t;
  // A derived transform is built through its registered type so the copy keeps the same class; for
  // a plain one the null pointer makes create_bare supply it.
  if (typeid(st) != typeid(Transform)) {
    std::unique_ptr<Component> made = st.type_info().create();
    t.reset(static_cast<Transform*>(made.release()));
  }
  GameObject& dst = create_bare(std::move(t), src.name, parent);
  dst.tag = src.tag;
  dst.layer_ = src.layer_;
  dst.active_self_ = src.active_self_;
  // create_bare took only the parent's state, so the object's own flag is added here. The parent
  // is itself a finished copy by now, so the result holds down the tree.
  dst.active_in_hierarchy_ = src.active_self_ && (!parent || parent->game_object().active_in_hierarchy_);
  Transform& dt = dst.transform();
  dt.local_position_ = st.local_position_;
  dt.local_rotation_ = st.local_rotation_;
  dt.local_scale_ = st.local_scale_;
  // Sources are mapped to copies while the tree is built, and fields are copied only once it is
  // complete, so a field may refer to an object that comes later in the walk.
  ctx.map(&src, &dst);
  ctx.map(&st, &dt);
  pairs.emplace_back(&st, &dt);
  created.push_back(&dst);
  // Starts at 1 because the transform was made and mapped above.
  for (size_t i = 1; i < src.components_.size(); ++i) {
    const Component& sc = *src.components_[i];
    if (!sc.type_info().create) {
      log_error("cannot copy an unregistered component on '{}'", src.name);
      // The copy goes on without this component, so later components may have a lower index in the
      // copy than in the source.
      continue;
    }
    std::unique_ptr<Component> dc = sc.type_info().create();
    dc->game_object_ = &dst;
    dc->enabled_ = sc.enabled_;
    ctx.map(&sc, dc.get());
    pairs.emplace_back(&sc, dc.get());
    if (auto* b = dynamic_cast<Behaviour*>(dc.get()); b && !template_store_) add_behaviour(*b);
    dst.components_.push_back(std::move(dc));
  }
  for (const Transform* child : st.children_) clone_tree(child->game_object(), &dt, ctx, pairs, created);
  return dst;
}

void Scene::finish_clone(const std::vector<std::pair<const Component*, Component*>>& pairs, CloneContext& ctx,
                         const std::vector<GameObject*>& created) {
  for (const auto& [src, dst] : pairs) {
    const TypeInfo& ti = src->type_info();
    ti.fields.copy_all(ti.self(dst), ti.const_self(src), ctx);
  }
  // Waking comes after all the field copies, so no awake sees a half-filled neighbour.
  activate_new(created);
}

void Scene::activate_new(const std::vector<GameObject*>& created) {
  if (template_store_) return;
  // Engine components first, so bodies, colliders and voices exist when behaviours wake.
  for (int pass = 0; pass < 2; ++pass) {
    for (GameObject* go : created) {
      // Checked in both passes, since an awake earlier in the batch may have deactivated or
      // destroyed this object.
      if (!go->active_in_hierarchy_ || go->destroy_pending()) continue;
      for (size_t i = 0; i < go->components_.size(); ++i) {
        Component& c = *go->components_[i];
        bool behaviour = dynamic_cast<Behaviour*>(&c) != nullptr;
        if (behaviour == (pass == 1)) component_awake_and_enable(c);
      }
    }
  }
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  CloneContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::vector<GameObject*> created;
  GameObject& root = clone_tree(original, parent, ctx, pairs, created);
  // Place before the fields are copied and anything wakes, so bodies start where they belong.
  Transform& rt = root.transform();
  if (parent) {
    // The requested pose is in world space. With an unrotated, unscaled parent at (10, 0, 0), a
    // position of (12, 0, 0) becomes local (2, 0, 0).
    rt.local_position_ = parent->inverse_transform_point(position);
    // Undoes the parent's turn first, so that parent rotation times local rotation gives the
    // requested one.
    rt.local_rotation_ = (Quat::inverse(parent->rotation()) * rotation).normalized();
  } else {
    rt.local_position_ = position;
    rt.local_rotation_ = rotation.normalized();
  }
  rt.dirty_ = false;
  rt.mark_dirty();
  // The copied transform fields must not undo the placement: copy, then restore the pose.
  Vec3 lp = rt.local_position_;
  Quat lr = rt.local_rotation_;
  for (auto& [src, dst] : pairs) {
    const TypeInfo& ti = src->type_info();
    ti.fields.copy_all(ti.self(dst), ti.const_self(src), ctx);
  }
  rt.local_position_ = lp;
  rt.local_rotation_ = lr;
  rt.dirty_ = false;
  rt.mark_dirty();
  activate_new(created);
  return root;
}

// Without a given pose the copy keeps the source's local position, rotation and scale, now
// relative to the new parent.
GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
  CloneContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::vector<GameObject*> created;
  GameObject& root = clone_tree(original, parent, ctx, pairs, created);
  finish_clone(pairs, ctx, created);
  return root;
}

std::vector<GameObject*> Scene::instantiate_group(const std::vector<const GameObject*>& originals) {
  // One context serves all the originals, so references between them can be mapped to the copies,
  // and nothing wakes until every tree is built. The pointers in the list must not be null.
  CloneContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::vector<GameObject*> created, roots;
  for (const GameObject* o : originals) roots.push_back(&clone_tree(*o, nullptr, ctx, pairs, created));
  finish_clone(pairs, ctx, created);
  return roots;
}

// ---------------------------------------------------------------- destruction

void Scene::destroy(Object* object, float delay_seconds) {
  if (!object || tearing_down_) return;
  if (dynamic_cast<Transform*>(object)) {
    log_warn("a transform cannot be destroyed on its own; destroy its game object");
    return;
  }
  if (delay_seconds > 0.0f) {
    // Due at the end of the step that completes the delay: counted from the end of the current
    // step inside a fixed step, from the next step outside one.
    int64_t completed = time_.fixed_tick + (time_.in_fixed_step ? 1 : 0);
    // For 0.1 s, or 5 steps, asked for during tick 10: completed is 11 and due is 11 + 5 - 1 = 15,
    // so five whole steps follow the current one. Asked for between steps at tick 10, due is 14,
    // and steps 10 to 14 run.
    int64_t due = completed + Time::seconds_to_steps(delay_seconds) - 1;
    delayed_.push_back({Ref<Object>(object), due, delayed_order_++});
    return;
  }
  // Repeated requests for the same object are dropped, so it is queued once.
  if (object->destroy_pending_) return;
  object->destroy_pending_ = true;
  pending_destroy_.push_back(Ref<Object>(object));
}

void Scene::destroy_immediate(Object* object) {
  if (!object) return;
  // The behaviour table is compacted at the next phase boundary, so loops in progress stay valid.
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    destroy_now(*go);
    collect_doomed();
  } else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c)) {
    destroy_component_now(*c);
  }
}

void Scene::teardown_object(GameObject& go) {
  // Children first, so a parent's on_destroy still finds its whole tree alive until its turn.
  std::vector<Transform*> kids = go.transform_->children_;
  for (Transform* k : kids) teardown_object(k->game_object());
  // Reverse order takes the newest component first and the transform last.
  for (auto it = go.components_.rbegin(); it != go.components_.rend(); ++it) {
    Component& c = **it;
    if (!template_store_) {
      component_disable(c);
      // A component that never woke gets no on_destroy.
      if (c.awoken_) c.on_destroy();
    }
  }
  for (auto& c : go.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) remove_behaviour(*b);
}

void Scene::destroy_now(GameObject& go) {
  // A queued child may already have gone with its parent in the same batch. Its Ref still reads as
  // alive until collect_doomed, so this flag stops a second teardown.
  if (go.doomed_) return;
  go.destroy_pending_ = true;
  teardown_object(go);
  // Detach the subtree from its parent, then free it bottom-up.
  if (Transform* p = go.transform_->parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go.transform_), sib.end());
    go.transform_->parent_ = nullptr;
  }
  std::vector<Transform*> stack{go.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& d = t->game_object();
    d.destroy_pending_ = true;
    // Objects are only marked here and stay in memory until collect_doomed, so pointers held by
    // the running flush remain valid.
    d.doomed_ = true;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void Scene::collect_doomed() {
  // One pass for a whole batch; the survivors keep their creation order.
  auto keep_end = std::stable_partition(objects_.begin(), objects_.end(), [](const auto& p) { return !p->doomed_; });
  if (keep_end == objects_.end()) return;
  std::vector<std::unique_ptr<GameObject>> freed;
  // The objects leave the scene's list before any is freed, so destructors run against a list of
  // survivors only.
  for (auto it = keep_end; it != objects_.end(); ++it) freed.push_back(std::move(*it));
  objects_.erase(keep_end, objects_.end());
  // Unlink before freeing, so no destructor walks into a freed neighbour.
  for (auto& d : freed) {
    d->transform_->children_.clear();
    d->transform_->parent_ = nullptr;
  }
  freed.clear();
}

void Scene::destroy_component_now(Component& c) {
  GameObject& go = c.game_object();
  if (!template_store_) {
    component_disable(c);
    if (c.awoken_) c.on_destroy();
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) remove_behaviour(*b);
  // Looked up after the callbacks, which may have added or removed components and shifted
  // positions.
  auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != go.components_.end()) {
    // Held in a local so the vector is whole again before the destructor runs at the end of this
    // block.
    std::unique_ptr<Component> doomed = std::move(*it);
    go.components_.erase(it);
  }
}

void Scene::add_behaviour(Behaviour& b) {
  b.order_ = b.execution_order();
  if (walking_ > 0) {
    incoming_.push_back(&b);  // inserting now could make a phase run someone twice
    return;
  }
  // After every behaviour of the same or a lower order; most join at the end.
  size_t at = behaviours_.size();
  while (at > 0 && (!behaviours_[at - 1] || behaviours_[at - 1]->order_ > b.order_)) --at;
  while (at < behaviours_.size() && !behaviours_[at]) ++at;
  behaviours_.insert(behaviours_.begin() + static_cast<long>(at), &b);
  // Everything from the insertion point has moved, and remove_behaviour depends on scene_index_
  // being right.
  for (size_t i = at; i < behaviours_.size(); ++i)
    if (behaviours_[i]) behaviours_[i]->scene_index_ = i;
}

void Scene::merge_incoming() {
  if (walking_ > 0 || incoming_.empty()) return;
  std::vector<Behaviour*> joined;
  // Joining in arrival order keeps behaviours of equal order in the sequence they were added.
  joined.swap(incoming_);
  for (Behaviour* b : joined) add_behaviour(*b);
}

void Scene::remove_behaviour(Behaviour& b) {
  if (b.scene_index_ < behaviours_.size() && behaviours_[b.scene_index_] == &b) {
    // The slot is emptied, not erased, so a walk in progress keeps its positions.
    behaviours_[b.scene_index_] = nullptr;
    ++dead_behaviours_;
    return;
  }
  // A behaviour added during a walk is not in the table yet, so it must leave the waiting list or
  // merge_incoming would insert a dead pointer.
  auto it = std::find(incoming_.begin(), incoming_.end(), &b);
  if (it != incoming_.end()) incoming_.erase(it);
}

template <class F>
void Scene::walk_behaviours(F&& f) {
  // A counter, not a flag, so a nested walk cannot merge newcomers while an outer one is still
  // running.
  ++walking_;
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // Tested at each turn, because an earlier callback in this walk may have disabled or removed
    // this behaviour. Those without a start yet are skipped.
    if (b && b->started_ && b->is_active_and_enabled()) f(*b);
  }
  --walking_;
  merge_incoming();
}

void Scene::compact_behaviours() {
  if (dead_behaviours_ == 0) return;
  size_t out = 0;
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    // Survivors slide down in order, and the write position never passes the read position, so no
    // second vector is needed.
    b->scene_index_ = out;
    behaviours_[out++] = b;
  }
  behaviours_.resize(out);
  dead_behaviours_ = 0;
}

void Scene::flush_destroys() {
  // Destroys requested while flushing (from on_destroy) are carried out in the same flush.
  while (!pending_destroy_.empty()) {
    std::vector<Ref<Object>> batch;
    // Swapped out because on_destroy may append to pending_destroy_ while the batch is being read.
    batch.swap(pending_destroy_);
    for (const Ref<Object>& r : batch) {
      Object* o = r.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) destroy_now(*go);
      else if (auto* c = dynamic_cast<Component*>(o)) destroy_component_now(*c);
    }
  }
  collect_doomed();
  compact_behaviours();
}

void Scene::expire_delayed_destroys() {
  if (delayed_.empty()) return;
  // Requests are carried out in the order they were made, whatever their due steps.
  std::vector<Delayed> keep;
  for (const Delayed& d : delayed_) {
    if (d.due_tick <= time_.fixed_tick) {
      // This only queues the object; the flush_destroys that follows in run_fixed_step carries it
      // out in the same step.
      if (Object* o = d.object.get()) destroy(o);
    } else if (d.object) {
      keep.push_back(d);
    }
  }
  delayed_.swap(keep);
}

void Scene::dont_destroy_on_load(GameObject& object) {
  // Persistence applies to whole trees, since clear_for_load decides root by root.
  GameObject* root = &object.transform().root()->game_object();
  if (root != &object) log_warn("dont_destroy_on_load on '{}' keeps its root '{}'", object.name, root->name);
  persistent_.push_back(Ref<GameObject>(root));
}

void Scene::clear_for_load() {
  flush_destroys();
  clearing_ = true;
  std::vector<GameObject*> keep;
  for (const auto& r : persistent_)
    if (GameObject* g = r.get()) keep.push_back(g);
  for (GameObject* go : root_objects())
    if (std::find(keep.begin(), keep.end(), go) == keep.end()) destroy_now(*go);
  collect_doomed();
  // A second flush takes in the destroys that on_destroy callbacks requested while the roots were
  // going.
  flush_destroys();
  // Outstanding delays are dropped even for objects that survive the load.
  delayed_.clear();
  // Living entries stay, so a persistent behaviour that has not started yet still gets its start.
  pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), [](const Ref<Behaviour>& r) { return !r; }),
                       pending_start_.end());
  systems_.clear();
  clearing_ = false;
}

// ---------------------------------------------------------------- lookups

GameObject* Scene::find_with_tag(std::string_view tag) const {
  // The list is in creation order, so the oldest active match wins.
  for (const auto& go : objects_)
    if (go->active_in_hierarchy_ && !go->destroy_pending_ && go->tag == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> Scene::find_game_objects_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (go->active_in_hierarchy_ && !go->destroy_pending_ && go->tag == tag) out.push_back(go.get());
  return out;
}

GameObject* Scene::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& go : objects_) {
    if (!go->active_in_hierarchy_ || go->destroy_pending_) continue;
    // A plain name matches at any depth. For "Plane/Wing" the first part must be a root named
    // Plane, and the rest is looked up from its transform; if that fails, the search goes on to
    // the next root of that name.
    if (slash == std::string_view::npos) {
      if (go->name == first) return go.get();
    } else if (!go->transform_->parent_ && go->name == first) {
      if (Transform* t = go->transform_->find(path.substr(slash + 1)); t && t->game_object().active_in_hierarchy_)
        return &t->game_object();
    }
  }
  return nullptr;
}

std::vector<GameObject*> Scene::root_objects() const {
  // The result is a separate list, so callers can destroy objects while going through it.
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (!go->transform_->parent_ && !go->destroy_pending_) out.push_back(go.get());
  return out;
}

// ---------------------------------------------------------------- scene loads

void Scene::load_scene(std::string name) { pending_load_ = std::move(name); }

std::shared_ptr<AsyncSceneLoad> Scene::load_scene_async(std::string name) {
  // A new request replaces the previous one here; an earlier caller's handle stays valid through
  // its own shared pointer.
  async_load_ = std::make_shared<AsyncSceneLoad>();
  async_load_->scene_name = std::move(name);
  return async_load_;
}

void Scene::clear_pending_load() {
  pending_load_.clear();
  async_load_.reset();
}

// ---------------------------------------------------------------- phases

void Scene::run_pending_starts() {
  // Only those pending now: starts that create objects leave the new ones for the next phase.
  size_t n = pending_start_.size();
  // The second bound matters if a start shortens the list.
  for (size_t i = 0; i < n && i < pending_start_.size(); ++i) {
    Behaviour* b = pending_start_[i].get();
    if (!b || b->started_ || !b->is_active_and_enabled() || b->destroy_pending()) continue;
    // Set before the call, so a duplicate entry cannot start it again.
    b->started_ = true;
    b->start();
  }
  // Keep those not yet started (disabled again before their start) for later.
  std::vector<Ref<Behaviour>> rest;
  // This pass covers the whole list, so entries added by the starts above are carried over too.
  for (size_t i = 0; i < pending_start_.size(); ++i) {
    Behaviour* b = pending_start_[i].get();
    if (b && !b->started_) rest.push_back(pending_start_[i]);
  }
  pending_start_.swap(rest);
}

void Scene::run_fixed_step() {
  time_.in_fixed_step = true;
  run_pending_starts();
  walk_behaviours([](Behaviour& b) { b.fixed_update(); });
  // Every system finishes its step before any dispatches events, so handlers see all systems at
  // the same point in time.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->fixed_step(kFixedDeltaTime);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->dispatch_events();
  expire_delayed_destroys();
  flush_destroys();
  // The tick advances only after the delayed destroys are checked, as their due ticks are counted
  // against the step being run.
  ++time_.fixed_tick;
  time_.in_fixed_step = false;
}

void Scene::run_update() {
  // Starts also run here, so an object created since the last fixed step can start before its
  // first update.
  run_pending_starts();
  walk_behaviours([](Behaviour& b) { b.update(); });
}

void Scene::run_late_update() {
  walk_behaviours([](Behaviour& b) { b.late_update(); });
  // Systems get their frame update after all late updates, so they see the final state those
  // leave.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->frame_update(time_.frame_delta);
}

void Scene::run_gui() {
  walk_behaviours([](Behaviour& b) { b.on_gui(); });
}

// Carries out destroys requested in the frame phases; delayed ones are checked only in fixed
// steps.
void Scene::end_of_frame() { flush_destroys(); }

}  // namespace eng
