#pragma once
// Components live on game objects. Engine components (transforms, bodies, colliders,
// renderers, voices) and game behaviours share one lifecycle:
//   awake       once, when the object is first active in the hierarchy (at instantiation
//               for active objects)
//   on_enable   each time the component becomes enabled and its object active
//   on_disable  the reverse, and before destruction
//   on_destroy  once, when it is destroyed (only if awake ran)
// Behaviours add the per-step hooks (see behaviour.h).
#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& game_object() const { return *game_object_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and awake.
  bool is_active_and_enabled() const;

  // The registered type of this component (registering on first use if needed).
  const TypeInfo& type_info() const;

  template <class T>
  T* get_component() const;

 protected:
  Component() = default;
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // The object's layer changed (colliders refresh their filters).
  virtual void on_layer_changed() {}
  // The object (or an ancestor) was moved under another parent.
  virtual void on_transform_parent_changed() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_called_ = false;  // on_enable ran without a matching on_disable
  mutable const TypeInfo* type_info_ = nullptr;  // looked up once
};

}  // namespace eng
