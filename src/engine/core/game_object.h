#pragma once
// A game object: a name, a tag, a physics layer, an active flag, a transform and components.
// Objects belong to a scene, which owns them; create them through Scene, never with new.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"

namespace eng {

inline constexpr int kLayerCount = 32;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag;

  int layer() const { return layer_; }
  void set_layer(int layer);  // 0..31; components are told
  bool compare_tag(std::string_view t) const { return tag == t; }

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  // Template objects live in an asset store: they never run, they are only copied.
  bool is_template() const;

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T, class... Args>
  T* add_component(Args&&... args);
  // A component of a registered type, by its entry (content loading); null for transforms,
  // which an object has exactly one of.
  Component* add_component(const TypeInfo& type);

  template <class T>
  T* get_component() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* get_component_in_parent() const;

  // Called by Transform when the parent changes.
  void hierarchy_changed();

 private:
  friend class Scene;
  GameObject() = default;
  void attach(std::unique_ptr<Component> c);

  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool doomed_ = false;  // torn down; freed by the next collection
};

template <class T>
T* Component::get_component() const {
  return game_object().get_component<T>();
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* t = get_component<T>()) return t;
  for (Transform* c : transform_->children())
    if (T* t = c->game_object().get_component_in_children<T>(include_inactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy_) return out;
  for (T* t : get_components<T>()) out.push_back(t);
  for (Transform* c : transform_->children())
    for (T* t : c->game_object().get_components_in_children<T>(include_inactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->game_object().get_component<T>()) return c;
  return nullptr;
}

// ---- reference fields (need GameObject) ----

template <class T>
T* pick_from_object(GameObject* go, int index) {
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return index == 0 ? go : nullptr;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return index == 0 ? &go->transform() : nullptr;
  } else {
    auto all = go->get_components<T>();
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : nullptr;
  }
}

template <class T>
bool assign_ref(void* location, GameObject* target, int index) {
  T* t = pick_from_object<T>(target, index);
  *static_cast<Ref<T>*>(location) = t;
  return t != nullptr;
}

template <class T>
void FieldCodec<Ref<T>>::write(const Ref<T>& v, Json& j) {
  T* t = v.get();
  if (!t) {
    j = nullptr;
    return;
  }
  if constexpr (std::is_same_v<T, GameObject>) j = Json{{"ref", t->name}};
  else j = Json{{"ref", t->game_object().name}};
}

}  // namespace eng
