/*
 * Turns a sky's plain data into render state. Apply writes the scene's fog, ambient light and
 * dome, then the camera if there is one, then the global tint and the two cube textures that
 * SkyCube::Build generates. Those globals are set by name and not per scene, so the last sky
 * applied decides them.
 */
#include "game/scenery/sky.h"

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_globals.h"

std::shared_ptr<eng::Texture> SkyCube::Build() const {
  // A null result stands for "no cube"; Apply relies on this for a fog map that is not enabled.
  if (!enabled) return nullptr;
  return eng::make_sky_cube(colors, sunDirection, size, cloudiness);
}

void SkyCube::declare_fields(eng::Fields<SkyCube>& f) {
  f.add("enabled", &SkyCube::enabled);
  f.add("colors", &SkyCube::colors);
  f.add("sunDirection", &SkyCube::sunDirection);
  f.add("cloudiness", &SkyCube::cloudiness).range(0, 1);
  f.add("size", &SkyCube::size).range(4, 512).units("texels");
}

void Sky::Apply(eng::Scene& scene, eng::Camera* camera) const {
  eng::RenderSettings& rs = eng::render_settings(scene);
  rs.fog.enabled = true;
  rs.fog.set_mode_number(fogMode);
  rs.fog.color = fogColor;
  rs.fog.density = fogDensity;
  rs.ambient_light = ambientLight;
  rs.sky.mode = eng::SkyMode::Gradient;
  rs.sky.colors = skyColors;
  rs.sky.horizon_fog = true;
  // The scene settings and shader globals are set with or without a camera.
  if (camera) {
    camera->set_background_color(fogColor);
    camera->set_clear_mode(eng::CameraClear::Sky);
  }
  eng::set_global_color("GlobalColor", globalColor);
  // Apply is const and works on a copy, so the fallback below leaves the authored cubeMap as it
  // was.
  SkyCube reflection = cubeMap;
  if (!reflection.enabled) {
    // Build would return null without this flag. The fallback replaces just the colours and the
    // sun; size and cloudiness still come from cubeMap.
    reflection.enabled = true;
    reflection.colors = skyColors;
    reflection.sunDirection = sunDirection;
  }
  eng::set_global_texture("CubeMap", reflection.Build());
  eng::set_global_texture("FogMap", fogMap.Build());
}

void Sky::declare_fields(eng::Fields<Sky>& f) {
  f.add("target", &Sky::target);
  f.add("fogColor", &Sky::fogColor).doc("fog colour, also the camera's background colour");
  f.add("fogMode", &Sky::fogMode).range(1, 3).doc("1 linear, 2 exponential, 3 exponential squared");
  f.add("fogDensity", &Sky::fogDensity).range(0, 1).units("1/m");
  f.add("ambientLight", &Sky::ambientLight);
  f.add("globalColor", &Sky::globalColor).doc("tint of every surface (\"GlobalColor\")");
  f.add("cubeMap", &Sky::cubeMap).doc("reflection cube (\"CubeMap\"); made from skyColors when not enabled");
  f.add("fogMap", &Sky::fogMap).doc("fog colour cube (\"FogMap\")");
  f.add("skyColors", &Sky::skyColors).doc("gradient of the sky dome");
  f.add("sunDirection", &Sky::sunDirection).doc("toward the sun, for the dome and the reflections");
}
