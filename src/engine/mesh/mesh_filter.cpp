/*
 * Connects the mesh and terrain components to their JSON form and to the caches of built data.
 * Reading goes from JSON to a description and then to a shared mesh or height field, and the
 * target is replaced only after both steps succeed. Writing emits the stored description again, or
 * null when the data came from code. The set_desc methods take the same path without JSON.
 */
#include "engine/mesh/mesh_filter.h"

#include "engine/core/game_object.h"

namespace eng {

void FieldCodec<MeshSource>::read(MeshSource& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = MeshSource{};
    return;
  }
  MeshDesc desc;
  // ctx may already hold errors from earlier fields, so the count is compared instead of tested
  // for zero. A new error leaves v as it was.
  size_t before = ctx.errors.size();
  FieldCodec<MeshDesc>::read(desc, j, ctx);
  if (ctx.errors.size() != before) return;
  std::string error;
  auto mesh = shared_mesh(desc, &error);
  if (!mesh) {
    ctx.error(error);
    return;
  }
  v.desc = std::move(desc);
  v.from_desc = true;
  v.mesh = std::move(mesh);
}

void FieldCodec<MeshSource>::write(const MeshSource& v, Json& j) {
  if (v.from_desc) FieldCodec<MeshDesc>::write(v.desc, j);
  else j = nullptr;
}

void FieldCodec<TerrainSource>::read(TerrainSource& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = TerrainSource{};
    return;
  }
  TerrainDesc desc;
  size_t before = ctx.errors.size();
  FieldCodec<TerrainDesc>::read(desc, j, ctx);
  if (ctx.errors.size() != before) return;
  std::string error;
  auto field = shared_height_field(desc, &error);
  if (!field) {
    ctx.error(error);
    return;
  }
  v.desc = std::move(desc);
  v.from_desc = true;
  v.field = std::move(field);
}

void FieldCodec<TerrainSource>::write(const TerrainSource& v, Json& j) {
  if (v.from_desc) FieldCodec<TerrainDesc>::write(v.desc, j);
  else j = nullptr;
}

bool MeshFilter::set_desc(const MeshDesc& desc, std::string* error) {
  auto mesh = shared_mesh(desc, error);
  if (!mesh) return false;
  // set_source also raises the version, so a failed build changes neither the source nor the
  // version.
  set_source(MeshSource{desc, true, std::move(mesh)});
  return true;
}

bool Terrain::set_desc(const TerrainDesc& desc, std::string* error) {
  auto field = shared_height_field(desc, error);
  if (!field) return false;
  set_source(TerrainSource{desc, true, std::move(field)});
  return true;
}

void register_mesh_components(TypeRegistry& registry) {
  registry.add<MeshFilter>("MeshFilter");
  registry.add<Terrain>("Terrain");
}

float Terrain::world_height_at(float x, float z) const {
  Vec3 origin = transform().position();
  if (!source_.field) return origin.y;
  // With the object at (100, 5, 0), world x = 130 samples the field at local x = 30, then adds 5.
  return origin.y + source_.field->height_at(x - origin.x, z - origin.z);
}

}  // namespace eng
