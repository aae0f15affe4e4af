#pragma once
// What a file's reader and reference resolver ask of the asset library while the file is built.
// The library answers from its cache, loads what it has not seen, and refuses what would make a
// template contain itself.
#include <string>

namespace eng {

class GameObject;

class TemplateProvider {
 public:
  // The prototype to copy for {"instance": name} at `where`; null with a message if there is none.
  virtual const GameObject* instance_source(const std::string& name, const std::string& where,
                                            std::string& message) = 0;
  // The prototype root a {"template": name} reference at `where` points at.
  virtual GameObject* reference_target(const std::string& name, const std::string& where,
                                       std::string& message) = 0;

 protected:
  ~TemplateProvider() = default;
};

}  // namespace eng
