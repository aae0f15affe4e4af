#include "engine/core/type_registry.h"

#include <cstdlib>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace eng {

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry* r = [] {
    auto* reg = new TypeRegistry();  // lives for the whole process, like the types it lists
    reg->add<Transform>("Transform");
    return reg;
  }();
  return *r;
}

bool is_behaviour_component(const Component* c) { return dynamic_cast<const Behaviour*>(c) != nullptr; }

void check_reserved_fields(const TypeInfo& info) {
  for (const char* reserved : {"type", "enabled"}) {
    if (info.fields.find(reserved)) {
      log_error("component type '{}' declares a field named \"{}\", which content reserves", info.name, reserved);
      std::abort();
    }
  }
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  if (auto named = by_name_.find(info->name); named != by_name_.end() && named->second->type != info->type) {
    log_error("two component types registered as '{}'", info->name);
    std::abort();  // a programming error that would make content load the wrong type
  }
  // Registering again (a test fixture, a second app start) replaces the entry in place, so
  // pointers to it stay valid.
  auto by_type = by_type_.find(info->type);
  if (by_type != by_type_.end()) {
    TypeInfo* existing = by_type->second;
    if (existing->name != info->name) {
      auto old = by_name_.find(existing->name);
      std::unique_ptr<TypeInfo> holder = std::move(old->second);
      by_name_.erase(old);
      *holder = std::move(*info);
      TypeInfo* raw = holder.get();
      by_name_[raw->name] = std::move(holder);
      return *raw;
    }
    *existing = std::move(*info);
    return *existing;
  }
  TypeInfo* raw = info.get();
  by_type_[raw->type] = raw;
  by_name_[raw->name] = std::move(info);
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : by_name_) out.push_back(info.get());
  return out;
}

}  // namespace eng
