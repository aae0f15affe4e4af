// The "set" block of an instance node: field values that replace the template's, addressed by
// component. Keys are "Type" (on the instance's root), "Path/To/Object:Type" (on a descendant,
// the path counted from the instance's root) and "Type[n]" for the n-th component of a type:
//
//   "set": {"Airplane": {"ai_state": 3}, "Body/Gun:Rotor[1]": {"rpm": 900},
//           "Body/Gun:Transform": {"position": [0, 1, 2]}}
//
// References in the values are paths of the file that holds the instance, like any other.
#include <algorithm>

#include "engine/content/object_reader.h"
#include "engine/content/ref_resolver.h"

namespace eng {
namespace {

struct Address {
  std::string path;
  std::string type;
  int index = 0;
};

bool parse_address(const std::string& key, Address& out) {
  size_t colon = key.rfind(':');
  std::string spec = colon == std::string::npos ? key : key.substr(colon + 1);
  out.path = colon == std::string::npos ? std::string() : key.substr(0, colon);
  out.index = 0;
  if (size_t open = spec.find('['); open != std::string::npos) {
    if (spec.back() != ']') return false;
    std::string digits = spec.substr(open + 1, spec.size() - open - 2);
    if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    out.index = std::stoi(digits);
    spec = spec.substr(0, open);
  }
  out.type = spec;
  return !spec.empty();
}

Component* nth_of_type(const GameObject& go, const TypeInfo& type, int index, int& count) {
  Component* found = nullptr;
  count = 0;
  for (const auto& c : go.components()) {
    if (std::type_index(typeid(*c)) != type.type) continue;
    if (count++ == index) found = c.get();
  }
  return found;
}

}  // namespace

void ObjectReader::read_overrides(GameObject& root, const Json& set) {
  if (!set.is_object()) {
    ctx_.error(R"(expected {"Type": {fields}, "Path/To/Object:Type[n]": {fields}, ...})");
    return;
  }
  std::vector<const Object*> done;  // a field read twice would leave a stale reference fixup
  for (auto it = set.begin(); it != set.end(); ++it) {
    PathScope scope(ctx_, it.key());
    Address a;
    if (!parse_address(it.key(), a)) {
      ctx_.error(R"(expected "Type", "Type[n]" or "Path/To/Object:Type[n]")");
      continue;
    }
    std::string message;
    GameObject* target = find_by_path(root, a.path, message);
    if (!target) {
      ctx_.error(message + " in the copy of the template");
      continue;
    }
    bool named = !a.path.empty();
    if (named) names_.push_back(a.path);
    Transform& t = target->transform();
    const TypeInfo* info = TypeRegistry::global().find(a.type);
    bool is_transform = a.type == "Transform" || (info && std::type_index(typeid(t)) == info->type);
    Object* component = nullptr;
    if (is_transform) {
      if (a.index != 0) ctx_.error("an object has one transform");
      else component = &t;
    } else if (!info) {
      ctx_.error("unknown component type \"" + a.type + "\"");
    } else {
      int count = 0;
      component = nth_of_type(*target, *info, a.index, count);
      if (!component) {
        std::string where = a.path.empty() ? "the instance" : "\"" + a.path + "\"";
        ctx_.error(where + (count == 0 ? " has no " + a.type
                                       : " has only " + std::to_string(count) + " " + a.type + " component" + (count > 1 ? "s" : "")));
      }
    }
    if (component && std::find(done.begin(), done.end(), component) != done.end()) {
      ctx_.error("this component is already set by another key");
      component = nullptr;
    }
    if (component) {
      done.push_back(component);
      if (is_transform) {
        read_transform(t, it.value(), false);
      } else if (!it.value().is_object()) {
        ctx_.error("expected an object of fields");
      } else {
        auto* c = static_cast<Component*>(component);
        if (auto e = it.value().find("enabled"); e != it.value().end()) {
          PathScope at(ctx_, "enabled");
          if (e->is_boolean()) c->set_enabled(e->get<bool>());
          else ctx_.error("expected true or false");
        }
        read_fields(*c, *info, it.value(), {"enabled"});
      }
    }
    if (named) names_.pop_back();
  }
}

}  // namespace eng
