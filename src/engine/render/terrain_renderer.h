#pragma once
// Draws its object's Terrain: coloured by height and slope from its look (sand by the sea, grass
// in patches, farmland on the low plains, rock on steep ground, snow on the peaks), smoothly lit,
// and textured by its material's texture (the built-in "ground" unless the material names one),
// whose four channels hold the grain of grass (r), rock (g), sand (b) and ploughed fields (a):
// near the camera each spot shows the grain of the ground it is made of, fading out with
// distance, while a broad mottle of the same texture keeps far land from looking painted. Where
// the ground meets the sea the sand is wet and a line of foam washes up and down. The field is
// cut into square chunks, each drawn at a coarser level of detail the farther it is, so a 10 km
// island stays cheap; chunks lying wholly under an opaque sea are left out while the camera is
// above it. Its material's "_Color" (times "_TintColor") tints the whole terrain.
#include "engine/mesh/mesh_filter.h"
#include "engine/render/renderer.h"

namespace eng {

struct TerrainLook {
  Color sea_floor{0.50f, 0.52f, 0.40f, 1};
  Color sand{0.86f, 0.80f, 0.60f, 1};
  Color wet_sand{0.62f, 0.56f, 0.42f, 1};    // the strip the sea wets
  Color grass{0.36f, 0.52f, 0.22f, 1};
  Color grass_dark{0.22f, 0.37f, 0.16f, 1};  // patches mixed into the grass
  Color grass_dry{0.58f, 0.57f, 0.32f, 1};   // toward the high ground
  Color rock{0.50f, 0.46f, 0.42f, 1};
  Color snow{0.95f, 0.96f, 1.0f, 1};
  // Farmland: rectangles of three crops on the gentle low ground.
  Color field_a{0.62f, 0.58f, 0.30f, 1};
  Color field_b{0.40f, 0.50f, 0.20f, 1};
  Color field_c{0.48f, 0.38f, 0.26f, 1};
  float field_share = 0;          // share of the low ground that is farmed (0: none)
  float field_height = 120;       // metres: fields lie below this
  Vec2 field_size{180, 260};      // metres across one field
  float field_heading = 20;       // degrees: the field grid's turn about y
  float sand_height = 4;      // metres above the sea
  float snow_height = 420;    // metres
  float rock_slope = 0.78f;   // ground with a normal's y below this is rock (0..1)
  float patch_size = 350;     // metres across the grass patches
  float facet_jitter = 0.05f; // random brightness of each vertex, so the ground is mottled
  float wet_height = 1.2f;    // metres above the sea the sand is wet
  float foam_height = 0.45f;  // metres above the sea the foam reaches (0: no foam)

  static void declare_fields(Fields<TerrainLook>& f);
};

// What the ground is at a spot: its colour, and the shares of the grains the ground texture
// adds (r grass, g rock, b sand, a field; snow and the sea floor take none).
struct TerrainGround {
  Color color;
  Color grain;
};
// The farm field at a spot: its crop colour, and 0..1 how much of a field it is (0 off the
// farmland, on the high ground or on slopes, and along the hedges between fields).
struct FarmField {
  Color color;
  float share = 0;
};
FarmField farm_field(const TerrainLook& look, float x, float z, float height, float normal_y);
// The ground at a height with a slope (the y of its unit normal), a patch value 0..1 (noise)
// and the farm field there.
TerrainGround terrain_ground(const TerrainLook& look, float height, float normal_y, float patch, const FarmField& field = {});
inline Color terrain_color(const TerrainLook& look, float height, float normal_y, float patch) {
  return terrain_ground(look, height, normal_y, patch).color;
}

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
  // The height of an opaque sea over the terrain: chunks lying wholly below it are not drawn
  // while the camera is above it (far below any ground by default: everything is drawn).
  float covered_below() const { return covered_below_; }
  void set_covered_below(float h) { covered_below_ = h; }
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
  float covered_below_ = -1e6f;
  uint32_t version_ = 1;
  mutable Ref<Terrain> terrain_;
  mutable std::shared_ptr<const HeightField> range_of_;  // the field whose height range is kept
  mutable float min_height_ = 0, max_height_ = 0;
};

}  // namespace eng
