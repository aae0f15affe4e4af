#pragma once
// The component types the engine and the game know by name. Each subsystem registers its
// types once, in one explicit call made from the app (register_physics_components(registry),
// register_flight_components(registry), ...), never through static initialisers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  FieldList fields;  // base-class fields first, in declaration order
  void* (*self)(Component*) = nullptr;  // the component as its declared type, for field access
  const void* (*const_self)(const Component*) = nullptr;
  bool is_behaviour = false;
};

class TypeRegistry {
 public:
  static TypeRegistry& global();

  // Registers T under name with the fields that T::declare_fields lists (if it has one).
  template <class T>
  TypeInfo& add(std::string name);
  // The entry for T, registering it without fields under its C++ name if it is unknown.
  template <class T>
  const TypeInfo& get_or_add();

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;  // sorted by name

 private:
  TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

bool is_behaviour_component(const Component* c);
// "type" and "enabled" are the content format's own keys of a component; a field of that name
// could never be set from content. Registering one is a programming error and stops the program.
void check_reserved_fields(const TypeInfo& info);

template <class T>
TypeInfo& TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = typeid(T);
  info->create = [] { return std::unique_ptr<Component>(new T()); };
  info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
  info->const_self = [](const Component* c) -> const void* { return static_cast<const T*>(c); };
  if constexpr (DeclaresFields<T>) {
    Fields<T> f(info->fields);
    T::declare_fields(f);
  }
  check_reserved_fields(*info);
  std::unique_ptr<Component> probe = info->create();
  info->is_behaviour = is_behaviour_component(probe.get());
  return insert(std::move(info));
}

template <class T>
const TypeInfo& TypeRegistry::get_or_add() {
  if (const TypeInfo* t = find(std::type_index(typeid(T)))) return *t;
  return add<T>(typeid(T).name());
}

}  // namespace eng
