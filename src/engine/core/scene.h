#pragma once
// The live world: it owns every game object, runs their lifecycle in a stable order, keeps the
// delayed destroys and the per-scene services (the physics world and the like), and carries
// scene-load requests to the frame driver.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace eng {

// A per-scene engine service. Scenes create them on first use (Scene::system<S>()), and drop
// and rebuild them on every scene load, so each loaded scene starts from a fresh world.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every behaviour's fixed_update: advance the world by one fixed step.
  virtual void fixed_step(float dt) {}
  // Right after all fixed_step calls: deliver contacts and triggers.
  virtual void dispatch_events() {}
  // Once per frame after late_update (effects, listeners).
  virtual void frame_update(float dt) {}
};

// A scene load requested with activation held (loading screens show its progress).
struct AsyncSceneLoad {
  std::string scene_name;
  float progress = 0.0f;           // 0..0.9 while preparing, 0.9 ready and held, 1 done
  bool allow_activation = true;
  bool done = false;
  bool failed = false;
};

class Scene {
 public:
  // A template store never runs lifecycle callbacks: its objects are only copied.
  explicit Scene(bool template_store = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bool is_template_store() const { return template_store_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // ---- objects ----
  GameObject& create_object(std::string name = "GameObject", Transform* parent = nullptr);
  // With a transform of a derived type (interface rectangles).
  GameObject& create_object(std::unique_ptr<Transform> transform, std::string name, Transform* parent = nullptr);

  // Copies an object tree (a template or a live object) into this scene, placed at
  // position/rotation (world space) under parent. References inside the tree point to the copies.
  GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Keeps the original's local pose, under parent.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
  // Copies the tree of a component's object; returns the copy's matching component.
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* instantiate(const T& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Copies several roots together, so references between them point to the copies.
  std::vector<GameObject*> instantiate_group(const std::vector<const GameObject*>& originals);

  // Destroys a game object (with its children) or a component: at the end of the current fixed
  // step when called inside one, else at the end of the frame; with a delay, after that many
  // seconds of game time (paused time holds the delay).
  void destroy(Object* object, float delay_seconds = 0.0f);
  void destroy_immediate(Object* object);
  // Keeps the object (a root) through scene loads.
  void dont_destroy_on_load(GameObject& object);

  template <class T>
  T* find_object_of_type(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
  GameObject* find_with_tag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> find_game_objects_with_tag(std::string_view tag) const;
  // An active object by name, or by a path of names from a root ("HUD/Radar").
  GameObject* find(std::string_view name_or_path) const;
  std::vector<GameObject*> root_objects() const;
  size_t object_count() const { return objects_.size(); }

  // ---- services ----
  template <class S>
  S& system();
  template <class S>
  S* find_system() const;

  // ---- scene loads (carried out by the frame driver at the end of the frame) ----
  void load_scene(std::string name);
  std::shared_ptr<AsyncSceneLoad> load_scene_async(std::string name);
  const std::string& pending_load() const { return pending_load_; }
  std::shared_ptr<AsyncSceneLoad> pending_async_load() const { return async_load_; }
  void clear_pending_load();
  // Destroys everything but the objects kept through loads, and drops the services.
  void clear_for_load();
  // True while a load or the scene's destruction tears objects down: services skip the
  // callbacks they would raise for a single removal (a trigger exit as the whole scene goes).
  bool is_clearing() const { return clearing_; }

  // ---- phases, called by the frame driver in this order ----
  void run_fixed_step();
  void run_update();
  void run_late_update();
  void run_gui();
  void end_of_frame();

  // For services delivering events: every active behaviour on the object.
  template <class F>
  void for_each_behaviour(GameObject& go, F&& f) const;

 private:
  friend class GameObject;
  friend class Component;

  GameObject& create_bare(std::unique_ptr<Transform> transform, std::string name, Transform* parent);
  GameObject& clone_tree(const GameObject& src, Transform* parent, CloneContext& ctx,
                         std::vector<std::pair<const Component*, Component*>>& pairs,
                         std::vector<GameObject*>& created);
  void finish_clone(const std::vector<std::pair<const Component*, Component*>>& pairs,
                    CloneContext& ctx, const std::vector<GameObject*>& created);
  void activate_new(const std::vector<GameObject*>& created);
  void attach_component(GameObject& go, std::unique_ptr<Component> c);
  void component_awake_and_enable(Component& c);
  void component_enable(Component& c);
  void component_disable(Component& c);
  void propagate_active(GameObject& go, bool active);
  void set_component_enabled(Component& c, bool enabled);
  void run_pending_starts();
  void flush_destroys();
  void destroy_now(GameObject& go);
  void collect_doomed();
  void destroy_component_now(Component& c);
  void teardown_object(GameObject& go);
  void expire_delayed_destroys();
  void add_behaviour(Behaviour& b);
  void remove_behaviour(Behaviour& b);
  void compact_behaviours();
  void merge_incoming();
  template <class F>
  void walk_behaviours(F&& f);

  bool template_store_;
  std::string name_;
  Time time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // by execution order, then creation; nullptr once destroyed
  std::vector<Behaviour*> incoming_;    // joined while a phase walks the table
  int walking_ = 0;
  size_t dead_behaviours_ = 0;
  std::vector<Ref<Behaviour>> pending_start_;
  std::vector<Ref<Object>> pending_destroy_;
  struct Delayed {
    Ref<Object> object;
    int64_t due_tick;
    uint64_t order;
  };
  std::vector<Delayed> delayed_;
  uint64_t delayed_order_ = 0;
  std::vector<Ref<GameObject>> persistent_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  std::string pending_load_;
  std::shared_ptr<AsyncSceneLoad> async_load_;
  bool tearing_down_ = false;
  bool clearing_ = false;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::add_component(Args&&... args) {
  TypeRegistry::global().get_or_add<T>();
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  scene_->attach_component(*this, std::move(c));
  return raw;
}

template <class T>
  requires std::is_base_of_v<Component, T>
T* Scene::instantiate(const T& original, Vec3 position, Quat rotation, Transform* parent) {
  const GameObject& src = original.game_object();
  // Which component of the type on its object, so the copy returns the matching one.
  auto all = src.template get_components<T>();
  size_t index = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == &original) index = i;
  GameObject& copy = instantiate(src, position, rotation, parent);
  auto copies = copy.template get_components<T>();
  return index < copies.size() ? copies[index] : nullptr;
}

template <class T>
T* Scene::find_object_of_type(bool include_inactive) const {
  for (const auto& go : objects_) {
    if (!include_inactive && !go->active_in_hierarchy()) continue;
    if (go->destroy_pending()) continue;
    if constexpr (std::is_same_v<T, GameObject>) {
      return go.get();
    } else {
      if (T* t = go->get_component<T>()) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::find_objects_of_type(bool include_inactive) const {
  std::vector<T*> out;
  for (const auto& go : objects_) {
    if (!include_inactive && !go->active_in_hierarchy()) continue;
    if (go->destroy_pending()) continue;
    if constexpr (std::is_same_v<T, GameObject>) {
      out.push_back(go.get());
    } else {
      for (T* t : go->get_components<T>()) out.push_back(t);
    }
  }
  return out;
}

template <class S>
S& Scene::system() {
  if (S* s = find_system<S>()) return *s;
  auto s = std::make_unique<S>(*this);
  S* raw = s.get();
  systems_.emplace_back(std::type_index(typeid(S)), std::move(s));
  return *raw;
}

template <class S>
S* Scene::find_system() const {
  for (const auto& [type, s] : systems_)
    if (type == std::type_index(typeid(S))) return static_cast<S*>(s.get());
  return nullptr;
}

template <class F>
void Scene::for_each_behaviour(GameObject& go, F&& f) const {
  // Index loop: a callback may add components to the object.
  for (size_t i = 0; i < go.components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go.components()[i].get());
    if (b && b->is_active_and_enabled()) f(*b);
  }
}

}  // namespace eng
