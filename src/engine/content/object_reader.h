#pragma once
// Builds the objects of one content file in the template store, from the one object shape that
// templates and scenes share (docs/content.md). Every problem is reported to the file's
// LoadContext with its JSON path, and reading goes on, so one pass finds all of a file's errors.
// References are only collected here (ctx.fixups); ref_resolver assigns them afterwards.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/template_provider.h"
#include "engine/core/scene.h"

namespace eng {

class ObjectReader {
 public:
  ObjectReader(Scene& store, LoadContext& ctx, TemplateProvider& templates);

  // Builds the node j (a plain object or an instance of a template) under parent; null when
  // nothing could be built. default_name names an object that has no "name".
  GameObject* read_node(const Json& j, Transform* parent, const std::string& default_name);
  // Where to note the file's root object as soon as it exists (before its children are read), so
  // that files loaded meanwhile can refer to it.
  void set_root_slot(GameObject** slot) { root_slot_ = slot; }

 private:
  GameObject* read_object(const Json& j, Transform* parent, const std::string& default_name);
  GameObject* read_instance(const Json& j, Transform* parent);
  std::unique_ptr<Transform> make_transform(const Json& j);
  void read_header(GameObject& go, const Json& j);
  void read_transform(Transform& t, const Json& j, bool type_chosen_here);
  void read_components(GameObject& go, const Json& list);
  void read_fields(Component& c, const TypeInfo& type, const Json& j, std::initializer_list<std::string_view> skip);
  void read_children(GameObject& go, const Json& list);
  void read_overrides(GameObject& root, const Json& set);
  void created(GameObject& go);
  void check_keys(const Json& j, std::initializer_list<std::string_view> allowed, const char* what);
  std::string object_label() const;

  Scene& store_;
  LoadContext& ctx_;
  TemplateProvider& templates_;
  std::vector<std::string> names_;  // the path of names to the object being read, for messages
  GameObject** root_slot_ = nullptr;
  bool transform_type_failed_ = false;  // its fields are then not checked (they would all be "unknown")
  int depth_ = 0;
};

}  // namespace eng
