#pragma once
// The mesh of an object (drawn by its MeshRenderer, used by its MeshCollider), and the terrain
// height field of an object. Both hold shared, immutable data: copies of a template share it.
#include <memory>

#include "engine/core/component.h"
#include "engine/mesh/height_field.h"
#include "engine/mesh/mesh_data.h"

namespace eng {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
  void set_mesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    ++version_;
  }
  uint32_t version() const { return version_; }  // bumps on every new mesh

 private:
  std::shared_ptr<const MeshData> mesh_;
  uint32_t version_ = 0;
};

class Terrain : public Component {
 public:
  const std::shared_ptr<const HeightField>& field() const { return field_; }
  void set_field(std::shared_ptr<const HeightField> field) {
    field_ = std::move(field);
    ++version_;
  }
  uint32_t version() const { return version_; }
  // World height of the terrain under a world point (its object's pose applied; no rotation
  // or scale is expected on terrain objects beyond translation).
  float world_height_at(float x, float z) const;

 private:
  std::shared_ptr<const HeightField> field_;
  uint32_t version_ = 0;
};

}  // namespace eng
