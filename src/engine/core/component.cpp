/*
 * Holds the Component members that need the full GameObject, Scene or type registry.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return game_object_->transform(); }
Scene& Component::scene() const { return game_object_->scene(); }

// Before the component has an object only the flag is stored; afterwards the scene makes the
// change.
void Component::set_enabled(bool enabled) {
  if (!game_object_) {
    enabled_ = enabled;
    return;
  }
  game_object_->scene().set_component_enabled(*this, enabled);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && awoken_ && game_object_ && game_object_->active_in_hierarchy();
}

const TypeInfo& Component::type_info() const {
  // Only a successful lookup is cached, so an unregistered type is searched for again on the next
  // call.
  if (type_info_) return *type_info_;
  const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(*this)));
  type_info_ = info;
  if (!info) {
    // Components are created through add_component or the registry, which register them.
    static const TypeInfo unknown = [] {
      TypeInfo t;
      t.name = "<unregistered>";
      return t;
    }();
    return unknown;
  }
  return *info;
}

}  // namespace eng
