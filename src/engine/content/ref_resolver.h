#pragma once
// Resolving the references of one file once all its objects exist. Paths are names from the
// file's root: for a template "" is the root and "Body/Gun" a descendant; for a scene the first
// name is a top-level object. Along a path each name must be unique among its siblings, so a
// reference never silently picks one of two namesakes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/template_provider.h"
#include "engine/core/fields.h"

namespace eng {

// Where the paths of a file start: a template's root, or a scene's top-level objects.
struct RefScope {
  GameObject* root = nullptr;
  const std::vector<GameObject*>* top_level = nullptr;
};

GameObject* find_by_path(GameObject& from, std::string_view path, std::string& error);
GameObject* find_in_scope(const RefScope& scope, std::string_view path, std::string& error);

// Assigns one reference; false with a message when the object lacks the wanted component.
bool assign_fixup(const RefFixup& fixup, GameObject* target, std::string& error);

// Assigns every reference ctx collected and reports the ones that cannot be resolved. References
// to the template `self` by name are left in self_refs: the caller decides what they point at.
void resolve_refs(LoadContext& ctx, const RefScope& scope, TemplateProvider& templates,
                  const std::string& self, std::vector<RefFixup>& self_refs);

// A readable name for the C++ type a reference field holds ("Rotor", "GameObject").
std::string ref_type_name(const char* mangled);

}  // namespace eng
