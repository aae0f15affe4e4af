#pragma once
// Draws its object's MeshFilter mesh with its materials, on its object's layer. The mesh is
// drawn once per material (extra materials are extra passes).
#include "engine/mesh/mesh_filter.h"
#include "engine/render/renderer.h"

namespace eng {

class MeshRenderer : public Renderer, public Component {
 public:
  MeshRenderer() : Renderer(Kind::Mesh) {}

  MeshFilter* mesh_filter() const;
  Component& as_component() override { return *this; }
  // The mesh's box in world space (a point at the object's position without a mesh).
  Bounds bounds() const override;

  static void declare_fields(Fields<MeshRenderer>& f) { Renderer::declare_fields(f); }

 private:
  mutable Ref<MeshFilter> filter_;
  // The mesh's own box, kept until the filter shows another mesh.
  mutable Bounds local_bounds_;
  mutable std::shared_ptr<const MeshData> bounds_of_;
};

}  // namespace eng
