/*
 * Finds the terrain this renderer draws, works out the box it fills and publishes its settings as
 * properties. The terrain component is looked up on first use and then kept, and so is the height
 * range of the current field, which lets bounds() be asked often without scanning the ground
 * again.
 */
#include "engine/render/terrain_renderer.h"

#include "engine/core/game_object.h"

namespace eng {

Terrain* TerrainRenderer::terrain() const {
  if (!terrain_) terrain_ = get_component<Terrain>();
  return terrain_.get();
}

Bounds TerrainRenderer::bounds() const {
  Vec3 p = transform().position();
  Terrain* t = terrain();
  if (!t || !t->field()) return {p, p};
  const HeightField& f = *t->field();
  // Holding the field's shared pointer also keeps its address from being reused, so an equal
  // pointer really means the same field.
  if (range_of_ != t->field()) {
    range_of_ = t->field();
    min_height_ = f.min_height();
    max_height_ = f.max_height();
  }
  return {p + Vec3{-f.size_x * 0.5f, min_height_, -f.size_z * 0.5f}, p + Vec3{f.size_x * 0.5f, max_height_, f.size_z * 0.5f}};
}

// Rounds up to a power of two within 8..128: 5 gives 8, 33 gives 64, 1000 gives 128.
void TerrainRenderer::set_chunk_quads(int q) {
  int p = 8;
  while (p < q && p < 128) p *= 2;
  chunk_quads_ = p;
  ++version_;
}

void TerrainRenderer::declare_fields(Fields<TerrainRenderer>& f) {
  Renderer::declare_fields(f);
  f.property("look", &TerrainRenderer::look, &TerrainRenderer::set_look);
  f.property("chunk_quads", &TerrainRenderer::chunk_quads, &TerrainRenderer::set_chunk_quads).range(8, 128);
  f.property("lod_distance", &TerrainRenderer::lod_distance, &TerrainRenderer::set_lod_distance).range(1, 1e6).units("m");
  f.property("detail_scale", &TerrainRenderer::detail_scale, &TerrainRenderer::set_detail_scale).range(1e-4, 100);
  f.property("detail_strength", &TerrainRenderer::detail_strength, &TerrainRenderer::set_detail_strength).range(0, 1);
  f.property("detail_distance", &TerrainRenderer::detail_distance, &TerrainRenderer::set_detail_distance).range(1, 1e6).units("m");
  f.property("covered_below", &TerrainRenderer::covered_below, &TerrainRenderer::set_covered_below)
      .range(-1e6, 1e6)
      .units("m")
      .doc("an opaque sea's height: chunks wholly below it are left out while the camera is above it");
}

}  // namespace eng
