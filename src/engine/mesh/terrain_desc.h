#pragma once
// Procedural terrain: fractal noise hills inside an island mask, so land meets the sea at
// y = 0 along a ragged coast, with levelled rectangles for runways and airfields. Content
// describes it by parameters; the same description always gives the same field. Headless.
#include <memory>
#include <vector>

#include "engine/core/fields.h"
#include "engine/mesh/height_field.h"

namespace eng {

// A levelled rectangle (a runway, an apron, a harbour), in the terrain's local x, z.
struct TerrainFlat {
  Vec2 center;                 // metres
  Vec2 size{60, 1200};         // width (x) and length (z) before the heading turns it
  float heading = 0;           // degrees about y; 0 runs the length along +z
  float height = 10;           // metres above the terrain origin
  bool auto_height = false;    // level at the natural height of the centre instead (at least 2 m)
  float blend = 80;            // metres of smooth slope around the level area

  static void declare_fields(Fields<TerrainFlat>& f);
};

struct TerrainDesc {
  float size = 10000;          // metres along x and z
  int resolution = 513;        // samples per side (2..4097); 2^n + 1 suits the renderer's chunks
  uint32_t seed = 1;
  float max_height = 500;      // metres of the highest possible peak
  float feature_size = 3000;   // metres across the largest hills
  int octaves = 6;             // noise layers, each finer than the last
  float persistence = 0.5f;    // amplitude ratio between layers
  float lacunarity = 2.0f;     // frequency ratio between layers
  std::vector<float> amplitudes;  // explicit amplitude per layer (overrides persistence)
  float ridges = 0.35f;        // 0..1 blend toward ridged noise (sharp crests)
  float exponent = 1.7f;       // > 1 flattens the lowlands and sharpens the peaks
  bool island = true;          // mask the land with a coast; false: land everywhere
  Vec2 island_center;          // metres
  float island_radius = 0.32f; // fraction of size
  float coast_width = 0.10f;   // fraction of size over which land falls to the sea floor
  float coast_noise = 0.35f;   // 0..1 raggedness of the coastline
  float sea_depth = 30;        // metres of the sea floor below y = 0
  float beach_height = 1.5f;   // metres of the land just inside the coast
  float highland = 0.5f;       // fraction of the radius inland over which the hills rise to full height
  std::vector<TerrainFlat> flats;

  static void declare_fields(Fields<TerrainDesc>& f);
};

// The height at a local point before levelling (the natural terrain).
float natural_height(const TerrainDesc& desc, float x, float z);
// Builds the field; null with a reason on a bad description.
std::shared_ptr<const HeightField> build_height_field(const TerrainDesc& desc, std::string* error = nullptr);
// Identical descriptions share one field while anyone holds it.
std::shared_ptr<const HeightField> shared_height_field(const TerrainDesc& desc, std::string* error = nullptr);

}  // namespace eng
