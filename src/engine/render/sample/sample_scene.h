#pragma once
// A demonstration scene built in code: an island with hills, a coast and a runway, the sea, a
// sky gradient and fog, a parked propeller aircraft with a spinning propeller, trees, a smoke
// column and a splash. Used to look at the renderer, to test it end to end and to time it.
#include "engine/core/scene.h"
#include "engine/mesh/mesh_desc.h"
#include "engine/mesh/terrain_desc.h"

namespace eng {

class Camera;

struct SampleScene {
  GameObject* camera = nullptr;
  GameObject* aircraft = nullptr;
  GameObject* terrain = nullptr;
  GameObject* sea = nullptr;
  GameObject* trees = nullptr;
  GameObject* smoke = nullptr;
  GameObject* splash = nullptr;
};

// Fills an empty scene (registers the components it uses on first call).
SampleScene build_sample_scene(Scene& scene);

// The aircraft alone, as parts of one mesh, its nose along +z (the propeller is separate).

MeshDesc sample_aircraft_desc();
MeshDesc sample_propeller_desc();
// The island: 12 km across, hills to 650 m, a levelled runway by the south shore.
TerrainDesc sample_terrain_desc();

}  // namespace eng
