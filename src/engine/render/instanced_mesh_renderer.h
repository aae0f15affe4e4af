#pragma once
// One mesh drawn many times (trees, rocks, buoys) in a single call per camera. Instances sit in
// the object's local space, turned about y and scaled; they are grouped into square cells so
// the renderer culls whole groups at once.
#include <memory>
#include <vector>

#include "engine/mesh/mesh_filter.h"
#include "engine/render/renderer.h"

namespace eng {

struct MeshInstance {
  Vec3 position;       // local to the renderer's object
  float yaw = 0;       // degrees about y
  float scale = 1;
  Color color = Color::white();  // multiplies the mesh's vertex colours

  static void declare_fields(Fields<MeshInstance>& f);
};

// The first material draws every instance.
class InstancedMeshRenderer : public Renderer, public Component {
 public:
  InstancedMeshRenderer() : Renderer(Kind::Instanced) {}
  Component& as_component() override { return *this; }

  const std::shared_ptr<const MeshData>& mesh() const { return mesh_.mesh; }
  void set_mesh(std::shared_ptr<const MeshData> mesh);
  const MeshSource& mesh_source() const { return mesh_; }
  void set_mesh_source(const MeshSource& m);

  const std::vector<MeshInstance>& instances() const { return instances_; }
  void set_instances(const std::vector<MeshInstance>& instances);
  void add_instance(const MeshInstance& instance);
  void clear_instances();

  // A cheaper mesh for instances farther than lod_distance from the camera (none: the mesh).
  const std::shared_ptr<const MeshData>& lod_mesh() const { return lod_mesh_.mesh; }
  void set_lod_mesh(std::shared_ptr<const MeshData> mesh);
  const MeshSource& lod_mesh_source() const { return lod_mesh_; }
  void set_lod_mesh_source(const MeshSource& m) { lod_mesh_ = m; }
  float lod_distance() const { return lod_distance_; }
  void set_lod_distance(float metres) { lod_distance_ = metres; }

  // Instances beyond this distance from the camera are not drawn (0: the camera's layer distance).
  float cull_distance() const { return cull_distance_; }
  void set_cull_distance(float metres) { cull_distance_ = metres; }
  float cell_size() const { return cell_size_; }
  void set_cell_size(float metres);

  struct Cell {
    Bounds bounds;   // local space
    uint32_t first = 0;
    uint32_t count = 0;
  };
  // The instances ordered cell by cell, and the cells over them; rebuilt after any change.
  const std::vector<Cell>& cells() const;
  const std::vector<MeshInstance>& ordered_instances() const;
  uint32_t version() const { return version_; }
  Bounds bounds() const override;  // world space, all instances

  static void declare_fields(Fields<InstancedMeshRenderer>& f);

 private:
  void rebuild() const;
  MeshSource mesh_;
  MeshSource lod_mesh_;
  float lod_distance_ = 600;
  std::vector<MeshInstance> instances_;
  float cull_distance_ = 0;
  float cell_size_ = 250;
  uint32_t version_ = 1;
  mutable uint32_t built_version_ = 0;
  mutable std::vector<Cell> cells_;
  mutable std::vector<MeshInstance> ordered_;
  mutable Bounds all_;
};

}  // namespace eng
