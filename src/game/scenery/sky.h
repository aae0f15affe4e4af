#pragma once
// Sky: one sky choice of the flights (clear day, dusk, overcast, ...), a template the mission
// controller spawns by sky index and applies at set-up. Applying it sets the scene's fog and
// ambient light, the camera's background colour (the fog colour) and the shader globals
// "GlobalColor", "CubeMap" and "FogMap".
//
// The cube textures are generated from descriptions (the sky's gradient, the sun, clouds), so
// a sky is plain data. The camera keeps drawing the sky dome rather than clearing to the fog
// colour: the dome's gradient melts into the fog colour at the horizon, so distant hills
// vanish into it exactly as into a flat background, while the sky above keeps its depth.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"

namespace eng {
class Camera;
class Scene;
}  // namespace eng

// A cube map made from a sky gradient, a sun and optional clouds; unused while not enabled.
struct SkyCube {
  bool enabled = false;
  eng::SkyColors colors;
  eng::Vec3 sunDirection{0.3f, 0.5f, 0.8f};  // toward the sun
  float cloudiness = 0;                        // 0..1
  int size = 64;                               // texels per face edge

  std::shared_ptr<eng::Texture> Build() const;
  static void declare_fields(eng::Fields<SkyCube>& f);
};

class Sky : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;  // not read by the game
  eng::Color fogColor{0.70f, 0.80f, 0.90f, 1};
  int fogMode = 3;                  // 1 linear, 2 exponential, 3 exponential squared
  float fogDensity = 0.00015f;
  eng::Color ambientLight{0.38f, 0.42f, 0.50f, 1};
  eng::Color globalColor{1, 1, 1, 1};
  SkyCube cubeMap;  // reflections (the sea); when not enabled, made from the dome's gradient
  SkyCube fogMap;   // fog colour by direction; none when not enabled
  // The dome drawn behind everything, and the sun it shows.
  eng::SkyColors skyColors;
  eng::Vec3 sunDirection{0.3f, 0.5f, 0.8f};

  // Puts this sky into the scene and onto the camera (which may be null).
  void Apply(eng::Scene& scene, eng::Camera* camera) const;

  static void declare_fields(eng::Fields<Sky>& f);
};
