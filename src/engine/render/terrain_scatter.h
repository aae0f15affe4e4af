#pragma once
// Scatters instances of its object's InstancedMeshRenderer over a terrain when it wakes: forests,
// rocks, huts. Placement is content (area, heights, slope, a noise mask for clumps, areas kept
// clear such as runways) and repeatable (its own seed), so a map looks the same on every run.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/mesh/mesh_filter.h"

namespace eng {

// A rectangle kept free of instances (world x, z; heading in degrees about y).
struct ScatterClearing {
  Vec2 center;
  Vec2 size{100, 100};  // full width (x) and length (z) before the heading turns it
  float heading = 0;
  static void declare_fields(Fields<ScatterClearing>& f);
  bool contains(Vec2 p) const;
};

class TerrainScatter : public Component {
 public:
  Ref<Terrain> terrain;       // the ground to stand on
  int count = 500;            // instances wanted
  int attempts = 20000;       // candidate points tried at most
  int seed = 1;
  Vec2 center;                // world x, z of the area's centre
  float radius = 1000;        // metres around the centre
  float min_height = 5;       // world heights between which instances grow
  float max_height = 400;
  float min_up = 0.85f;       // the ground's normal y at least this (no cliffs)
  float noise_scale = 0;      // metres per noise cell; 0 switches the clump mask off
  float noise_threshold = 0.5f;
  float scale_min = 0.8f, scale_max = 1.3f;
  float shade_min = 0.85f, shade_max = 1.1f;
  float sink = 0.3f;          // metres into the ground, so slopes show no gap under a trunk
  std::vector<ScatterClearing> clear;

  static void declare_fields(Fields<TerrainScatter>& f);
  // Places the instances now (done once when the component wakes); the number placed.
  int scatter();

 protected:
  void awake() override { scatter(); }
};

}  // namespace eng
