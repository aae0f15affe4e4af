// Applying a sky: the scene's fog and ambient light, the camera's background, and the shader
// globals every surface reads.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_globals.h"
#include "game/scenery/sky.h"
#include "scenery_scene.h"

using namespace scenery_test;
using eng::Color;

namespace {

// Compares channel by channel, so a failure names the channel that is off; the 1e-6 margin allows
// for float rounding only.
void ExpectColour(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-6f);
  EXPECT_NEAR(a.g, b.g, 1e-6f);
  EXPECT_NEAR(a.b, b.b, 1e-6f);
  EXPECT_NEAR(a.a, b.a, 1e-6f);
}

// Gives each colour its own value, so a setting taken from the wrong field shows up in the
// comparisons. fogMap is left alone here: a test that wants one switches it on itself.
Sky& Dusk(eng::Scene& scene) {
  auto* sky = scene.create_object("Dusk").add_component<Sky>();
  sky->fogColor = {0.9f, 0.6f, 0.4f, 1};
  sky->fogMode = 2;
  sky->fogDensity = 0.0004f;
  sky->ambientLight = {0.4f, 0.3f, 0.35f, 1};
  sky->globalColor = {1, 0.9f, 0.8f, 1};
  sky->skyColors.zenith = {0.1f, 0.1f, 0.4f, 1};
  return *sky;
}

TEST(Sky, ApplySetsFogLightBackgroundAndGlobals) {
  SceneryScene s;
  // The globals are reached by name, without a scene, so they are emptied first: a value left by
  // another test must not satisfy the checks below.
  eng::clear_shader_globals();
  Sky& sky = Dusk(s.scene);
  sky.fogMap.enabled = true;
  sky.fogMap.colors.horizon = {0.8f, 0.5f, 0.3f, 1};
  sky.Apply(s.scene, s.camera);

  const eng::RenderSettings& rs = eng::render_settings(s.scene);
  EXPECT_TRUE(rs.fog.enabled);
  EXPECT_EQ(rs.fog.mode, eng::FogMode::Exponential);
  EXPECT_EQ(rs.fog.density, 0.0004f);
  ExpectColour(rs.fog.color, sky.fogColor);
  ExpectColour(rs.ambient_light, sky.ambientLight);
  ExpectColour(rs.sky.colors.zenith, sky.skyColors.zenith);
  ExpectColour(s.camera->background_color(), sky.fogColor);
  ExpectColour(eng::global_color("GlobalColor"), sky.globalColor);

  // Without a cube of its own the reflections show the dome's gradient; the fog map is the sky's.
  auto cube = eng::global_texture("CubeMap");
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->type(), eng::TextureType::Cube);
  Color up = cube->sample_cube(eng::Vec3::up());
  // Straight up is the zenith, whose blue is 0.4; the 0.05 margin leaves room for the gradient
  // being stored in texels.
  EXPECT_NEAR(up.b, 0.4f, 0.05f);
  auto fog = eng::global_texture("FogMap");
  ASSERT_TRUE(fog);
  // A level direction samples the horizon. Red 0.8 and blue 0.3 were set above, so the two bounds
  // leave 0.1 and 0.15 of slack.
  Color horizon = fog->sample_cube({1, 0, 0});
  EXPECT_GT(horizon.r, 0.7f) << "the fog map's own horizon, not the dome's";
  EXPECT_LT(horizon.b, 0.45f);
}

TEST(Sky, AnotherSkyReplacesTheFirstAndAFogMapIsOptional) {
  SceneryScene s;
  eng::clear_shader_globals();
  Sky& dusk = Dusk(s.scene);
  dusk.fogMap.enabled = true;
  dusk.Apply(s.scene, s.camera);
  auto* day = s.scene.create_object("Day").add_component<Sky>();
  day->fogMode = 3;
  day->Apply(s.scene, nullptr);  // no camera: the scene's settings alone
  EXPECT_EQ(eng::render_settings(s.scene).fog.mode, eng::FogMode::ExponentialSquared);
  ExpectColour(eng::render_settings(s.scene).fog.color, day->fogColor);
  // Dusk's Apply put a FogMap among the globals, so this holds only if the day's Apply takes it
  // away again.
  EXPECT_FALSE(eng::global_texture("FogMap")) << "the day sky has no fog map";
  ExpectColour(eng::global_color("GlobalColor"), Color::white());
  SCOPED_TRACE("the camera keeps what it was given");
  ExpectColour(s.camera->background_color(), dusk.fogColor);
}

}  // namespace
