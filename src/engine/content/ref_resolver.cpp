/*
 * Turns the references gathered while a file was read into real pointers. resolve_refs drains the
 * context's fixups, finds each target through the template provider or by walking names from the
 * scope, and assign_fixup then writes it through the fixup's own typed function. A failed lookup
 * travels back as a message string and becomes a ContentError at the reference's JSON path. Fixups
 * hold raw field addresses, so the objects must exist and their storage must not move until this
 * has run.
 */
#include "engine/content/content_text.h"
#include "engine/content/ref_resolver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace eng {
namespace {

// The next name of a path; false once the path is used up.
bool next_segment(std::string_view& rest, std::string_view& seg) {
  // "Hub/Blade" gives "Hub" and then "Blade". "Hub//Blade" gives an empty name in between, which
  // walk rejects, but "Hub/" gives just "Hub": the trailing slash leaves no trace, so callers must
  // test for it first.
  if (rest.empty()) return false;
  size_t slash = rest.find('/');
  seg = rest.substr(0, slash);
  rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  return true;
}

// Goes on counting after the first match so that the message can say how many namesakes there are.
// so_far, the path already walked, serves the message only.
GameObject* unique_match(const std::vector<GameObject*>& candidates, std::string_view name, std::string_view so_far,
                         std::string& error) {
  GameObject* found = nullptr;
  int count = 0;
  for (GameObject* go : candidates) {
    if (go->name == name) {
      if (!found) found = go;
      ++count;
    }
  }
  std::string full = so_far.empty() ? std::string(name) : std::string(so_far) + "/" + std::string(name);
  if (count == 0) error = "no object " + in_quotes(full);
  else if (count > 1) error = "path " + in_quotes(full) + " is ambiguous: " + std::to_string(count) + " objects have that name";
  return count == 1 ? found : nullptr;
}

std::vector<GameObject*> children_of(const GameObject& go) {
  std::vector<GameObject*> out;
  for (Transform* t : go.transform().children()) out.push_back(&t->game_object());
  return out;
}

// An empty rest returns cur itself without an error. When a name fails, cur becomes null and ends
// the loop, with error already filled in by unique_match.
GameObject* walk(GameObject* cur, std::string_view rest, std::string so_far, std::string& error) {
  std::string_view seg;
  while (cur && next_segment(rest, seg)) {
    if (seg.empty()) {
      error = "empty name in the path";
      return nullptr;
    }
    cur = unique_match(children_of(*cur), seg, so_far, error);
    so_far = so_far.empty() ? std::string(seg) : so_far + "/" + std::string(seg);
  }
  return cur;
}

}  // namespace

GameObject* find_by_path(GameObject& from, std::string_view path, std::string& error) {
  if (!path.empty() && path.back() == '/') {
    error = "path " + in_quotes(path) + " ends with '/'";
    return nullptr;
  }
  return walk(&from, path, "", error);
}

// A root takes precedence over top_level. A scope without a root must have top_level set, since it
// is dereferenced unchecked.
GameObject* find_in_scope(const RefScope& scope, std::string_view path, std::string& error) {
  if (scope.root) return find_by_path(*scope.root, path, error);
  if (path.empty()) {
    error = "a scene has no root object: name a top-level object";
    return nullptr;
  }
  if (path.back() == '/') {
    error = "path " + in_quotes(path) + " ends with '/'";
    return nullptr;
  }
  std::string_view rest = path, first;
  // Cannot fail here, because the empty path was turned away above.
  next_segment(rest, first);
  GameObject* top = unique_match(*scope.top_level, first, "", error);
  return top ? walk(top, rest, std::string(first), error) : nullptr;
}

std::string ref_type_name(const char* mangled) {
  if (std::strcmp(mangled, typeid(GameObject).name()) == 0) return "GameObject";
  if (std::strcmp(mangled, typeid(Transform).name()) == 0) return "Transform";
  for (const TypeInfo* t : TypeRegistry::global().all())
    if (std::strcmp(t->type.name(), mangled) == 0) return t->name;
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // mangled name is returned as it is.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

bool assign_fixup(const RefFixup& fixup, GameObject* target, std::string& error) {
  if (fixup.assign(fixup.location, target, fixup.index)) return true;
  std::string type = ref_type_name(fixup.type_name);
  error = "has no " + type;
  if (fixup.index > 0) error += " with index " + std::to_string(fixup.index);
  return false;
}

void resolve_refs(LoadContext& ctx, const RefScope& scope, TemplateProvider& templates, const std::string& self,
                  std::vector<RefFixup>& self_refs) {
  // The provider may load other files meanwhile; they have contexts of their own.
  std::vector<RefFixup> fixups;
  fixups.swap(ctx.fixups);
  for (const RefFixup& f : fixups) {
    std::string message;
    GameObject* target = nullptr;
    std::string what;
    if (!f.template_name.empty()) {
      // Not an error and not assigned here: the fixup is handed on whole, so its field address
      // must stay valid for the caller too.
      if (f.template_name == self) {
        self_refs.push_back(f);
        continue;
      }
      target = templates.reference_target(f.template_name, f.where, message);
      what = "the root of template " + in_quotes(f.template_name);
    } else {
      target = find_in_scope(scope, f.path, message);
      what = f.path.empty() ? std::string("the root object") : "object " + in_quotes(f.path);
    }
    // A missing target keeps the message of its lookup. A target without the component gets one
    // put together from both halves, such as: object "Hub" has no Rotor with index 2.
    if (target && !assign_fixup(f, target, message)) message = what + " " + message;
    if (!message.empty()) ctx.errors.push_back({ctx.file, f.where, message});
  }
}

}  // namespace eng
