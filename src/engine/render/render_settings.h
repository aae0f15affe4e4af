#pragma once
// The look of a scene as a whole: fog, ambient light and the sky. Each scene has its own (a
// scene load starts again from the defaults); read and change them with render_settings(scene).
// Headless.
#include <memory>

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"

namespace eng {

enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct FogSettings {
  bool enabled = false;
  FogMode mode = FogMode::ExponentialSquared;
  Color color{0.7f, 0.78f, 0.86f, 1};
  float density = 0.0005f;  // per metre, for the exponential modes
  float start = 0;          // metres, linear mode
  float end = 2000;         // metres, linear mode

  // How much of a surface's own colour survives at a distance: 1 near, toward 0 far.
  float visibility(float distance) const;
  int mode_number() const { return static_cast<int>(mode); }
  void set_mode_number(int m) { mode = static_cast<FogMode>(m); }
  static void declare_fields(Fields<FogSettings>& f);
};

enum class SkyMode : int { Gradient = 0, CubeMap = 1 };

struct SkySettings {
  SkyMode mode = SkyMode::Gradient;
  SkyColors colors;
  // Cube map sky: this texture, or the global "CubeMap" when none is set.
  std::shared_ptr<Texture> cube;
  // Near the horizon the sky fades into the fog colour, so distant land melts into it.
  bool horizon_fog = true;
  float sun_size = 1.0f;  // scales the sun disc and its glow
  int mode_number() const { return static_cast<int>(mode); }
  void set_mode_number(int m) { mode = static_cast<SkyMode>(m); }

  static void declare_fields(Fields<SkySettings>& f);
};

struct RenderSettings {
  FogSettings fog;
  Color ambient_light{0.38f, 0.42f, 0.50f, 1};
  SkySettings sky;
  static void declare_fields(Fields<RenderSettings>& f);
};

// The scene's settings (created with the defaults on first use).
RenderSettings& render_settings(Scene& scene);

}  // namespace eng
