#pragma once
// The mesh of an object (drawn by its MeshRenderer, used by its MeshCollider), and the terrain
// height field of an object. Both hold shared, immutable data: copies of a template share it.
// In content the mesh is a description ({"mesh": {"shape": "box", ...}}) and the terrain a
// TerrainDesc ({"terrain": {"size": 10000, ...}}); both are built once and cached.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/mesh/height_field.h"
#include "engine/mesh/mesh_data.h"
#include "engine/mesh/mesh_desc.h"
#include "engine/mesh/terrain_desc.h"

namespace eng {

// Where a mesh came from: a description (written back out as such) or code (written as null).
struct MeshSource {
  MeshDesc desc;
  bool from_desc = false;
  std::shared_ptr<const MeshData> mesh;
};

struct TerrainSource {
  TerrainDesc desc;
  bool from_desc = false;
  std::shared_ptr<const HeightField> field;
};

template <>
struct FieldCodec<MeshSource> {
  static constexpr const char* name() { return "mesh description"; }
  static void read(MeshSource& v, const Json& j, LoadContext& ctx);
  static void write(const MeshSource& v, Json& j);
  static void copy(MeshSource& d, const MeshSource& s, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<TerrainSource> {
  static constexpr const char* name() { return "terrain description"; }
  static void read(TerrainSource& v, const Json& j, LoadContext& ctx);
  static void write(const TerrainSource& v, Json& j);
  static void copy(TerrainSource& d, const TerrainSource& s, CloneContext&) { d = s; }
};

class MeshFilter : public Component {
 public:
  const std::shared_ptr<const MeshData>& mesh() const { return source_.mesh; }
  void set_mesh(std::shared_ptr<const MeshData> mesh) {
    source_ = MeshSource{};
    source_.mesh = std::move(mesh);
    ++version_;
  }
  // Builds (or finds in the cache) the described mesh; false with a reason on a bad description.
  bool set_desc(const MeshDesc& desc, std::string* error = nullptr);
  const MeshSource& source() const { return source_; }
  void set_source(const MeshSource& source) {
    source_ = source;
    ++version_;
  }
  uint32_t version() const { return version_; }  // bumps on every new mesh

  static void declare_fields(Fields<MeshFilter>& f) { f.property("mesh", &MeshFilter::source, &MeshFilter::set_source); }

 private:
  MeshSource source_;
  uint32_t version_ = 0;
};

class Terrain : public Component {
 public:
  const std::shared_ptr<const HeightField>& field() const { return source_.field; }
  void set_field(std::shared_ptr<const HeightField> field) {
    source_ = TerrainSource{};
    source_.field = std::move(field);
    ++version_;
  }
  bool set_desc(const TerrainDesc& desc, std::string* error = nullptr);
  const TerrainSource& source() const { return source_; }
  void set_source(const TerrainSource& source) {
    source_ = source;
    ++version_;
  }
  uint32_t version() const { return version_; }
  // World height of the terrain under a world point (its object's pose applied; no rotation
  // or scale is expected on terrain objects beyond translation).
  float world_height_at(float x, float z) const;

  static void declare_fields(Fields<Terrain>& f) { f.property("terrain", &Terrain::source, &Terrain::set_source); }

 private:
  TerrainSource source_;
  uint32_t version_ = 0;
};

// Registers MeshFilter and Terrain with their content names.
void register_mesh_components(TypeRegistry& registry);

}  // namespace eng
