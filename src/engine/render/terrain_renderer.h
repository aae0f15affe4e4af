#pragma once
// Draws its object's Terrain: coloured by height and slope (sand by the sea, grass, rock on
// steep ground, snow on the peaks), lit with faceted shading, with a fine ground pattern near
// the camera that shows speed and height when flying low. The field is cut into square chunks,
// each drawn at a coarser level of detail the farther it is, so a 10 km island stays cheap.
// Its material's "_Color" tints the whole terrain.
#include "engine/mesh/mesh_filter.h"
#include "engine/render/renderer.h"

namespace eng {

struct TerrainLook {
  Color sea_floor{0.50f, 0.52f, 0.40f, 1};
  Color sand{0.86f, 0.80f, 0.60f, 1};
  Color grass{0.36f, 0.52f, 0.22f, 1};
  Color grass_dark{0.22f, 0.37f, 0.16f, 1};  // patches mixed into the grass
  Color grass_dry{0.58f, 0.57f, 0.32f, 1};   // toward the high ground
  Color rock{0.50f, 0.46f, 0.42f, 1};
  Color snow{0.95f, 0.96f, 1.0f, 1};
  float sand_height = 4;      // metres above the sea
  float snow_height = 420;    // metres
  float rock_slope = 0.78f;   // ground with a normal's y below this is rock (0..1)
  float patch_size = 350;     // metres across the grass patches
  float facet_jitter = 0.05f; // random brightness of each facet, so the low-poly facets read

  static void declare_fields(Fields<TerrainLook>& f);
};

// The colour of the ground at a height with a slope (the y of its unit normal) and a patch
// value 0..1 (noise).
Color terrain_color(const TerrainLook& look, float height, float normal_y, float patch);

class TerrainRenderer : public Renderer, public Component {
 public:
  TerrainRenderer() : Renderer(Kind::Terrain) {}
  Component& as_component() override { return *this; }
  Bounds bounds() const override;
  Terrain* terrain() const;

  const TerrainLook& look() const { return look_; }
  void set_look(const TerrainLook& look) { look_ = look; ++version_; }
  // Quads along a chunk's side at full detail: a power of two, 8..128.
  int chunk_quads() const { return chunk_quads_; }
  void set_chunk_quads(int q);
  // Full detail within this distance; each doubling beyond halves the detail.
  float lod_distance() const { return lod_distance_; }
  void set_lod_distance(float m) { if (m > 0) lod_distance_ = m; }
  // Ground pattern: repeats per metre, strength 0..1, and the distance where it has faded out.
  float detail_scale() const { return detail_scale_; }
  void set_detail_scale(float s) { if (s > 0) detail_scale_ = s; }
  float detail_strength() const { return detail_strength_; }
  void set_detail_strength(float s) { detail_strength_ = s; }
  float detail_distance() const { return detail_distance_; }
  void set_detail_distance(float d) { if (d > 0) detail_distance_ = d; }
  // Bumps when the look or the chunking changes (the renderer rebuilds its chunks).
  uint32_t version() const { return version_; }

  static void declare_fields(Fields<TerrainRenderer>& f);

 private:
  TerrainLook look_;
  int chunk_quads_ = 32;
  float lod_distance_ = 850;
  float detail_scale_ = 0.07f;
  float detail_strength_ = 0.45f;
  float detail_distance_ = 2500;
  uint32_t version_ = 1;
  mutable Ref<Terrain> terrain_;
  mutable std::shared_ptr<const HeightField> range_of_;  // the field whose height range is kept
  mutable float min_height_ = 0, max_height_ = 0;
};

}  // namespace eng
