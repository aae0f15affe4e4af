#pragma once
// A demonstration scene built in code from the engine's pieces: an island with hills, a coast
// and a runway, the sea, a sky gradient and fog, a parked propeller aircraft with a spinning
// propeller, trees, a smoke column and a splash. Used to look at the renderer
// (propwash_sample_viewer), to test it end to end and to time it.
#include "engine/core/scene.h"
#include "engine/mesh/mesh_desc.h"
#include "engine/mesh/terrain_desc.h"
#include "engine/render/particles.h"

namespace sample {

struct SampleScene {
  eng::GameObject* camera = nullptr;
  eng::GameObject* aircraft = nullptr;
  eng::GameObject* terrain = nullptr;
  eng::GameObject* sea = nullptr;
  eng::GameObject* trees = nullptr;
  eng::GameObject* smoke = nullptr;
  eng::GameObject* splash = nullptr;
};

// Fills an empty scene (registers the components it uses on first call). Its smoke, fire and
// splash start from the game's particle presets.
SampleScene build_sample_scene(eng::Scene& scene);

// The aircraft alone, as parts of one mesh, its nose along +z (the propeller is separate).
eng::MeshDesc sample_aircraft_desc();
eng::MeshDesc sample_propeller_desc();
// The island: 12 km across, hills to 650 m, a levelled runway by the south shore.
eng::TerrainDesc sample_terrain_desc();
// One of the game's particle presets, loaded from the repository's assets as the app loads them
// (on first use); throws when there is none of that name.
eng::ParticleSettings game_preset(const std::string& name);

}  // namespace sample
