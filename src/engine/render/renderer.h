#pragma once
// What every drawing component shares: its materials, and its box in world space for culling.
// Mesh, instanced, sea, terrain, trail, billboard and particle renderers all are Renderers, so
// game code can swap or fade the material of any of them with get_component<Renderer>().
//
// material() gives this object its own copy of the first material, made on first use; later
// calls return that copy. shared_material() is the material as assigned, possibly shared
// with other objects. Fading one object through material() leaves the others alone.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/mesh/mesh_data.h"
#include "engine/render/material.h"
#include "engine/render/render_node.h"

namespace eng {

// Drawing components list Renderer as their first base, so its field accessors need no
// adjustment of the object address.
class Renderer : public RenderNode {
 public:
  virtual ~Renderer() = default;

  const std::vector<std::shared_ptr<Material>>& shared_materials() const { return materials_; }
  void set_shared_materials(const std::vector<std::shared_ptr<Material>>& m);
  std::shared_ptr<Material> shared_material() const { return materials_.empty() ? nullptr : materials_[0]; }
  void set_shared_material(std::shared_ptr<Material> m);
  // Own copy of the first material (a default one when there is none).
  Material& material();
  // Own copies of all materials.
  const std::vector<std::shared_ptr<Material>>& materials();

  // The component this renderer is (to enable or disable it, reach its object).
  virtual Component& as_component() = 0;
  const Component& as_component() const { return const_cast<Renderer*>(this)->as_component(); }
  // World-space box of what it draws.
  virtual Bounds bounds() const = 0;

  template <class Self>
  static void declare_fields(Fields<Self>& f) {
    f.property("materials", &Renderer::shared_materials, &Renderer::set_shared_materials);
  }

 protected:
  explicit Renderer(Kind kind) : RenderNode(kind) {}
  // The material made when none was assigned and an own copy is asked for.
  virtual std::shared_ptr<Material> default_material() const { return std::make_shared<Material>(); }

 private:
  void own(size_t index);
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
};

}  // namespace eng
