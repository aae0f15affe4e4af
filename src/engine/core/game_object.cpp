/*
 * Keeps a game object's layer, active flags and component list, and leaves attaching and waking
 * components to the scene. Both set_active and hierarchy_changed work out the state from this
 * object's flag and its parent's, then let Scene::propagate_active walk the subtree.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

GameObject::~GameObject() {
  // Components go before the transform (index 0), which they may still look at.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

bool GameObject::is_template() const { return scene_->is_template_store(); }

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    log_warn("layer {} of '{}' is outside 0..31; kept {}", layer, name, layer_);
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  // Indexed because a callback may add components and move the vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->on_layer_changed();
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  Transform* p = transform_->parent();
  bool parent_active = !p || p->game_object().active_in_hierarchy_;
  // Under an inactive parent, set_active(true) only stores the flag: true && false is false, so
  // nothing wakes until propagate_active comes down from the parent.
  scene_->propagate_active(*this, active && parent_active);
}

void GameObject::hierarchy_changed() {
  Transform* p = transform_->parent();
  bool parent_active = !p || p->game_object().active_in_hierarchy_;
  scene_->propagate_active(*this, active_self_ && parent_active);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->on_transform_parent_changed();
}

Component* GameObject::add_component(const TypeInfo& type) {
  if (!type.create) return nullptr;
  std::unique_ptr<Component> c = type.create();
  if (!c || dynamic_cast<Transform*>(c.get())) return nullptr;
  Component* raw = c.get();
  scene_->attach_component(*this, std::move(c));
  return raw;
}

void GameObject::attach(std::unique_ptr<Component> c) { scene_->attach_component(*this, std::move(c)); }

}  // namespace eng
