/*
 * Keeps a list of materials beside a parallel list of flags that tell which entries are private
 * copies; assigning an entry clears its flag, and material() and materials() copy what is still
 * shared before handing it out.
 */
#include "engine/render/renderer.h"

namespace eng {

void Renderer::set_shared_materials(const std::vector<std::shared_ptr<Material>>& m) {
  materials_ = m;
  owned_.assign(materials_.size(), false);
}

void Renderer::set_shared_material(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

// Both lists must already hold index i. The flag makes the copy happen once, so edits to it last
// until the slot is assigned again.
void Renderer::own(size_t i) {
  if (owned_[i]) return;
  materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i]) : default_material();
  owned_[i] = true;
}

Material& Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  own(0);
  return *materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) own(i);
  return materials_;
}

}  // namespace eng
