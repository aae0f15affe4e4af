/*
 * Groups instances into square cells on the local x-z plane, with a box per cell and one around
 * them all. Changes to the mesh, the instances or the cell size only bump version_; the next call
 * to cells(), ordered_instances() or bounds() runs rebuild(), which refills the mutable caches the
 * three share.
 */
#include "engine/render/instanced_mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

void MeshInstance::declare_fields(Fields<MeshInstance>& f) {
  f.add("position", &MeshInstance::position).units("m");
  f.add("yaw", &MeshInstance::yaw).units("deg");
  f.add("scale", &MeshInstance::scale).range(0, 1e4);
  f.add("color", &MeshInstance::color);
}

// These go through the setters, so loading a mesh, instance list or cell size also marks the cells
// stale.
void InstancedMeshRenderer::declare_fields(Fields<InstancedMeshRenderer>& f) {
  Renderer::declare_fields(f);
  f.property("mesh", &InstancedMeshRenderer::mesh_source, &InstancedMeshRenderer::set_mesh_source);
  f.property("lod_mesh", &InstancedMeshRenderer::lod_mesh_source, &InstancedMeshRenderer::set_lod_mesh_source);
  f.property("lod_distance", &InstancedMeshRenderer::lod_distance, &InstancedMeshRenderer::set_lod_distance)
      .range(0, 1e7)
      .units("m");
  f.property("instances", &InstancedMeshRenderer::instances, &InstancedMeshRenderer::set_instances);
  f.property("cull_distance", &InstancedMeshRenderer::cull_distance, &InstancedMeshRenderer::set_cull_distance)
      .range(0, 1e7)
      .units("m");
  f.property("cell_size", &InstancedMeshRenderer::cell_size, &InstancedMeshRenderer::set_cell_size)
      .range(1, 1e6)
      .units("m");
}

void InstancedMeshRenderer::set_mesh(std::shared_ptr<const MeshData> mesh) {
  mesh_ = MeshSource{};
  mesh_.mesh = std::move(mesh);
  ++version_;
}

void InstancedMeshRenderer::set_lod_mesh(std::shared_ptr<const MeshData> mesh) {
  lod_mesh_ = MeshSource{};
  lod_mesh_.mesh = std::move(mesh);
}

void InstancedMeshRenderer::set_mesh_source(const MeshSource& m) {
  mesh_ = m;
  ++version_;
}

void InstancedMeshRenderer::set_instances(const std::vector<MeshInstance>& instances) {
  instances_ = instances;
  ++version_;
}

void InstancedMeshRenderer::add_instance(const MeshInstance& instance) {
  instances_.push_back(instance);
  ++version_;
}

void InstancedMeshRenderer::clear_instances() {
  instances_.clear();
  ++version_;
}

// Non-finite sizes and those under 1 are ignored and the former size stays; rebuild() divides by
// it.
void InstancedMeshRenderer::set_cell_size(float metres) {
  if (std::isfinite(metres) && metres >= 1) {
    cell_size_ = metres;
    ++version_;
  }
}

void InstancedMeshRenderer::rebuild() const {
  if (built_version_ == version_) return;
  built_version_ = version_;
  // A turned, scaled copy of the mesh fits in a box of its largest horizontal reach.
  Bounds mb = mesh_.mesh ? mesh_.mesh->bounds() : Bounds{};
  // The factor is just over the square root of 2: a corner at x = 3, z = 3 lies 4.2426 from the y
  // axis, within the reach of 4.2429 at any yaw.
  float reach = std::max({std::fabs(mb.min.x), std::fabs(mb.max.x), std::fabs(mb.min.z), std::fabs(mb.max.z)}) * 1.4143f;
  struct Keyed {
    int64_t key;
    uint32_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(instances_.size());
  for (uint32_t i = 0; i < instances_.size(); ++i) {
    const Vec3& p = instances_[i].position;
    auto cx = static_cast<int64_t>(std::floor(p.x / cell_size_)), cz = static_cast<int64_t>(std::floor(p.z / cell_size_));
    // The z cell fills the high half and the x cell the low one. The mask stops a negative cx from
    // flipping the high bits: with 250 m cells, x = -10 gives cx = -1 and a low half of
    // 0xffffffff.
    keyed.push_back({(cz << 32) ^ (cx & 0xffffffff), i});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  ordered_.clear();
  cells_.clear();
  for (size_t k = 0; k < keyed.size(); ++k) {
    const MeshInstance& in = instances_[keyed[k].index];
    // Sorting made equal keys neighbours, so a new key opens a cell: keys A, A, B give first 0,
    // count 2, then first 2, count 1.
    if (k == 0 || keyed[k].key != keyed[k - 1].key) cells_.push_back({{in.position, in.position}, static_cast<uint32_t>(k), 0});
    Cell& c = cells_.back();
    float s = std::fabs(in.scale);
    c.bounds.encapsulate(in.position + Vec3{-reach * s, mb.min.y * s, -reach * s});
    c.bounds.encapsulate(in.position + Vec3{reach * s, mb.max.y * s, reach * s});
    ++c.count;
    ordered_.push_back(in);
  }
  // Starts from the first cell, so that no default box is merged into the union.
  all_ = cells_.empty() ? Bounds{} : cells_[0].bounds;
  for (const Cell& c : cells_) all_.encapsulate(c.bounds);
}

const std::vector<InstancedMeshRenderer::Cell>& InstancedMeshRenderer::cells() const {
  rebuild();
  return cells_;
}

const std::vector<MeshInstance>& InstancedMeshRenderer::ordered_instances() const {
  rebuild();
  return ordered_;
}

// The union is kept in local space and transformed on each call, so moving the object needs no
// rebuild.
Bounds InstancedMeshRenderer::bounds() const {
  rebuild();
  return all_.transformed(transform().local_to_world());
}

}  // namespace eng
