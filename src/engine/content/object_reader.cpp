/*
 * Turns JSON nodes into objects in the store scene. read_node sends a node to read_object, or to
 * read_instance when it copies a template from the provider, and both come back to it through
 * read_children. Most mistakes are added to the context's errors while reading goes on with the
 * next value, so one pass can report several. Each created object's name sits on names_ until its
 * node is finished, which gives messages the object's path.
 */
#include "engine/content/object_reader.h"

#include <algorithm>

#include "engine/content/content_text.h"

namespace eng {
namespace {

// Deeper trees are certainly a mistake (or hostile), and reading them would exhaust the stack.
constexpr int kMaxDepth = 100;

std::string transform_type_name(const Transform& t) {
  return typeid(t) == typeid(Transform) ? std::string("Transform") : t.type_info().name;
}

}  // namespace

ObjectReader::ObjectReader(Scene& store, LoadContext& ctx, TemplateProvider& templates)
    : store_(store), ctx_(ctx), templates_(templates) {}

// Names Plane, Body and Gun give "Plane/Body/Gun".
std::string ObjectReader::object_label() const {
  std::string s;
  for (const std::string& n : names_) s += (s.empty() ? "" : "/") + n;
  return s;
}

// j must be a JSON object, since key() throws on an array's iterator; the callers check that
// first.
void ObjectReader::check_keys(const Json& j, std::initializer_list<std::string_view> allowed, const char* what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    PathScope scope(ctx_, it.key());
    ctx_.error("unknown key " + in_quotes(it.key()) + "; " + what + " has " + list);
  }
}

GameObject* ObjectReader::read_node(const Json& j, Transform* parent, const std::string& default_name) {
  if (!j.is_object()) {
    ctx_.error("expected an object");
    return nullptr;
  }
  // depth_ counts the read_node calls in progress, so 100 nested levels are read and the next one
  // is refused.
  if (depth_ >= kMaxDepth) {
    ctx_.error("objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    return nullptr;
  }
  ++depth_;
  // The key's presence alone decides; a value of the wrong type is reported by read_instance.
  GameObject* go = j.contains("instance") ? read_instance(j, parent) : read_object(j, parent, default_name);
  --depth_;
  return go;
}

GameObject* ObjectReader::read_object(const Json& j, Transform* parent, const std::string& default_name) {
  check_keys(j, {"name", "tag", "layer", "active", "transform", "components", "children"}, "an object");
  std::string name = default_name;
  if (auto it = j.find("name"); it != j.end()) {
    PathScope scope(ctx_, "name");
    if (it->is_string()) name = it->get<std::string>();
    else ctx_.error("expected a string");
  }
  // The transform's type has to be known before the object exists. A null transform means a plain
  // one, also after a bad type, so the rest of the node is still read and checked.
  GameObject& go = store_.create_object(make_transform(j), name, parent);
  created(go);
  read_header(go, j);
  if (auto it = j.find("transform"); it != j.end()) {
    PathScope scope(ctx_, "transform");
    read_transform(go.transform(), *it, true);
  }
  if (auto it = j.find("components"); it != j.end()) read_components(go, *it);
  if (auto it = j.find("children"); it != j.end()) read_children(go, *it);
  // Pairs with the push in created(); without it later siblings would be labelled as children of
  // this object.
  names_.pop_back();
  return &go;
}

GameObject* ObjectReader::read_instance(const Json& j, Transform* parent) {
  check_keys(j, {"instance", "name", "tag", "layer", "active", "transform", "set", "components", "children"},
             "an instance");
  const Json& name = j["instance"];
  const GameObject* source = nullptr;
  {
    PathScope scope(ctx_, "instance");
    if (!name.is_string()) {
      ctx_.error("expected a template name");
      return nullptr;
    }
    std::string message;
    source = templates_.instance_source(name.get<std::string>(), ctx_.where(), message);
    // Returns before anything is created or pushed on names_, so there is nothing to undo.
    if (!source) {
      ctx_.error(message);
      return nullptr;
    }
  }
  GameObject& go = store_.instantiate(*source, parent);
  // The new name is set before created(), which copies go.name for the labels in messages.
  if (auto it = j.find("name"); it != j.end()) {
    PathScope scope(ctx_, "name");
    if (it->is_string()) go.name = it->get<std::string>();
    else ctx_.error("expected a string");
  }
  created(go);
  read_header(go, j);
  if (auto it = j.find("transform"); it != j.end()) {
    PathScope scope(ctx_, "transform");
    read_transform(go.transform(), *it, false);
  }
  // Overrides come before the node's own components and children, so "Type[n]" and object paths
  // address only what the template brought. Read later, an added component of the same type would
  // join the count.
  if (auto it = j.find("set"); it != j.end()) {
    PathScope scope(ctx_, "set");
    read_overrides(go, *it);
  }
  if (auto it = j.find("components"); it != j.end()) read_components(go, *it);
  if (auto it = j.find("children"); it != j.end()) read_children(go, *it);
  names_.pop_back();
  return &go;
}

void ObjectReader::created(GameObject& go) {
  // depth_ is 1 only for a node read from outside, so the slot gets the file's root. It is set
  // before components and children are read, and a filled slot is not overwritten.
  if (depth_ == 1 && root_slot_ && !*root_slot_) *root_slot_ = &go;
  names_.push_back(go.name);
}

// Returns null for no type, for plain "Transform" and for a failure; only the failure sets
// transform_type_failed_. read_object reads the transform before any child, so the flag still
// belongs to the same object when read_transform looks at it.
std::unique_ptr<Transform> ObjectReader::make_transform(const Json& j) {
  transform_type_failed_ = false;
  auto t = j.find("transform");
  // A transform that is not an object is passed over here and reported by read_transform.
  if (t == j.end() || !t->is_object() || !t->contains("type")) return nullptr;
  PathScope s1(ctx_, "transform");
  PathScope s2(ctx_, "type");
  auto fail = [&](const std::string& message) {
    ctx_.error(message);
    transform_type_failed_ = true;
    return nullptr;
  };
  const Json& type = (*t)["type"];
  if (!type.is_string()) return fail("expected the name of a transform type");
  std::string name = type.get<std::string>();
  if (name == "Transform") return nullptr;
  const TypeInfo* info = TypeRegistry::global().find(name);
  if (!info || !info->create) return fail("unknown transform type " + in_quotes(name));
  std::unique_ptr<Component> made = info->create();
  // Checked before release(), so a component of the wrong kind still belongs to made and is
  // destroyed with it.
  if (!dynamic_cast<Transform*>(made.get())) return fail(in_quotes(name) + " is a component type, not a transform type");
  return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
}

void ObjectReader::read_header(GameObject& go, const Json& j) {
  if (auto it = j.find("tag"); it != j.end()) {
    PathScope scope(ctx_, "tag");
    if (it->is_string()) go.tag = it->get<std::string>();
    else ctx_.error("expected a string");
  }
  if (auto it = j.find("layer"); it != j.end()) {
    PathScope scope(ctx_, "layer");
    bool ok = false;
    // The parser stores non-negative integers as unsigned and negative ones as signed, hence two
    // tests. The range is checked in 64 bits before the narrowing: 4294967296 would become layer 0
    // in a 32-bit int. A value written 3.0 is a float and is refused.
    if (it->is_number_unsigned()) ok = it->get<uint64_t>() < kLayerCount;
    else if (it->is_number_integer()) ok = it->get<int64_t>() >= 0 && it->get<int64_t>() < kLayerCount;
    if (ok) go.set_layer(it->get<int>());
    else ctx_.error("a layer is an integer from 0 to " + std::to_string(kLayerCount - 1));
  }
  if (auto it = j.find("active"); it != j.end()) {
    PathScope scope(ctx_, "active");
    if (it->is_boolean()) go.set_active(it->get<bool>());
    else ctx_.error("expected true or false");
  }
}

void ObjectReader::read_transform(Transform& t, const Json& j, bool type_chosen_here) {
  if (!j.is_object()) {
    ctx_.error("expected an object");
    return;
  }
  // Each value is set only when it read cleanly, so a bad one leaves the default in place.
  auto value = [&](const char* key, auto current, auto set) {
    auto it = j.find(key);
    if (it == j.end()) return;
    PathScope scope(ctx_, key);
    size_t before = ctx_.errors.size();
    FieldCodec<decltype(current)>::read(current, *it, ctx_);
    if (ctx_.errors.size() == before) set(current);
  };
  value("position", t.local_position(), [&](Vec3 v) { t.set_local_position(v); });
  value("rotation", t.local_rotation(), [&](Quat q) { t.set_local_rotation(q); });
  value("scale", t.local_scale(), [&](Vec3 v) { t.set_local_scale(v); });
  // A copy may repeat its template's transform type but not change it, because the transform was
  // already made by instantiate.
  if (!type_chosen_here && j.contains("type")) {
    PathScope scope(ctx_, "type");
    if (!j["type"].is_string() || j["type"].get<std::string>() != transform_type_name(t))
      ctx_.error("a copy keeps the transform type of its template (" + transform_type_name(t) + ")");
  }
  if (typeid(t) == typeid(Transform)) {
    // After a failed type the object has a plain transform, and fields meant for the intended type
    // would all be reported as unknown. Skipping the check leaves the one error that matters.
    if (!(type_chosen_here && transform_type_failed_)) check_keys(j, {"type", "position", "rotation", "scale"}, "a transform");
    return;
  }
  // The four shared keys were handled above and are skipped, as they are not among the type's own
  // fields.
  read_fields(t, t.type_info(), j, {"type", "position", "rotation", "scale"});
}

void ObjectReader::read_fields(Component& c, const TypeInfo& type, const Json& j,
                               std::initializer_list<std::string_view> skip) {
  // Marks where this call's errors begin, so that earlier ones do not get this component's name. A
  // message then ends like: (Rotor on "Plane/Gun").
  size_t before = ctx_.errors.size();
  type.fields.read_object(type.self(&c), j, ctx_, skip);
  // Name the component and its object, which a JSON path alone makes hard to see.
  for (size_t i = before; i < ctx_.errors.size(); ++i)
    ctx_.errors[i].message += " (" + type.name + " on " + in_quotes(object_label()) + ")";
}

void ObjectReader::read_components(GameObject& go, const Json& list) {
  PathScope scope(ctx_, "components");
  if (!list.is_array()) {
    ctx_.error("expected an array of components");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    PathScope item(ctx_, i);
    const Json& entry = list[i];
    // A bad entry is skipped and the rest are still read; the index in the path keeps counting, so
    // it matches the file.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      ctx_.error(R"(expected {"type": "ComponentName", ...fields})");
      continue;
    }
    std::string type_name = entry["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::global().find(type_name);
    if (!info || !info->create) {
      PathScope at(ctx_, "type");
      ctx_.error("unknown component type " + in_quotes(type_name));
      continue;
    }
    // Null here stands for a transform type, which an object gets through its "transform" key at
    // creation and not from this list.
    Component* c = go.add_component(*info);
    if (!c) {
      PathScope at(ctx_, "type");
      ctx_.error(in_quotes(type_name) + R"( is a transform type: give it as "transform": {"type": ...})");
      continue;
    }
    if (auto it = entry.find("enabled"); it != entry.end()) {
      PathScope at(ctx_, "enabled");
      if (it->is_boolean()) c->set_enabled(it->get<bool>());
      else ctx_.error("expected true or false");
    }
    read_fields(*c, *info, entry, {"type", "enabled"});
  }
}

void ObjectReader::read_children(GameObject& go, const Json& list) {
  PathScope scope(ctx_, "children");
  if (!list.is_array()) {
    ctx_.error("expected an array of objects");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    PathScope item(ctx_, i);
    // The result is not needed: the child is attached through the parent transform, and a node
    // that gave null has reported its error, so its siblings are read as usual.
    read_node(list[i], &go.transform(), "GameObject");
  }
}

}  // namespace eng
