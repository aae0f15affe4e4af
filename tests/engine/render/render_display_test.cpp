// The renderer's shader globals in a real window: a global tint, a global sky cube map and a
// fog colour map, seen on plain land under a gradient sky.
#include "engine/core/engine.h"
#include "engine/mesh/mesh_filter.h"
#include "engine/mesh/terrain_desc.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/register.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_globals.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/texture.h"

#include <epoxy/gl.h>
#include "engine/window/display_fixture.h"

using namespace eng;
using eng::test::DisplayTest;

namespace {

constexpr float kEyeHeight = 200;  // metres above the land's base: above every hill

// Rolling land out to the horizon in every direction under a gradient sky with thin fog, lit by a
// sun, and a camera looking level at the horizon: sky above the middle of the picture, land below
// it, the nearest land (the bottom rows) about 400 m away and the middle rows far off.
void build_plain_land(Scene& scene) {
  register_render_components(TypeRegistry::global());
  RenderSettings& rs = render_settings(scene);
  rs.fog.enabled = true;
  rs.fog.mode = FogMode::ExponentialSquared;
  rs.fog.density = 0.00021f;
  rs.fog.color = {0.74f, 0.81f, 0.88f, 1};
  rs.sky.colors.zenith = {0.18f, 0.38f, 0.74f, 1};
  rs.sky.colors.horizon = rs.fog.color;

  GameObject& sun = scene.create_object("Sun");
  sun.transform().set_rotation(Quat::look_rotation(Vec3{-0.55f, -0.55f, 0.62f}.normalized()));
  sun.add_component<Light>();

  TerrainDesc land;
  land.size = 12000;
  land.resolution = 129;
  land.max_height = 60;
  land.island = false;
  GameObject& ground = scene.create_object("Land");
  ground.add_component<Terrain>()->set_desc(land);
  ground.add_component<TerrainRenderer>();

  GameObject& eye = scene.create_object("Camera");
  auto* camera = eye.add_component<Camera>();
  camera->set_field_of_view(55);
  camera->set_far_clip_plane(14000);
  eye.transform().set_position({0, kEyeHeight, 0});
  eye.transform().look_at({0, kEyeHeight, 1000});
}

}  // namespace

namespace {

std::shared_ptr<Texture> flat_cube(Color c) {
  SkyColors one{c, c, c, Color::black()};
  return make_sky_cube(one, Vec3::up(), 8);
}

// Mean colour of a band of rows (top row 0).
Color mean(const PixelImage& img, int y0, int y1) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.width; x += 4, ++n) {
      const uint8_t* p = img.pixel(x, y);
      r += p[0];
      g += p[1];
      b += p[2];
    }
  return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255), 1};
}

}  // namespace

TEST_F(DisplayTest, GlobalColourCubeMapAndFogMap) {
  Engine engine;
  engine.set_headless(true);
  build_plain_land(engine.scene());
  for (int i = 0; i < 3; ++i) engine.frame(0);
  int w = 0, h = 0;
  window.drawable_size(w, h);
  auto draw = [&] {
    renderer->render(engine.scene(), w, h);
    return renderer->read_pixels(w, h);
  };
  clear_shader_globals();
  PixelImage plain = draw();

  // "GlobalColor" tints every surface (not the sky).
  set_global_color("GlobalColor", {1.0f, 0.2f, 0.2f, 1});
  PixelImage tinted = draw();
  Color ground = mean(plain, h * 3 / 4, h), ground_tinted = mean(tinted, h * 3 / 4, h);
  EXPECT_LT(ground_tinted.g, ground.g * 0.5f);
  EXPECT_NEAR(mean(tinted, 0, 10).b, mean(plain, 0, 10).b, 0.02f);
  set_global_color("GlobalColor", Color::white());

  // A cube map sky takes the global "CubeMap" when the scene has none of its own.
  RenderSettings& rs = render_settings(engine.scene());
  rs.sky.mode = SkyMode::CubeMap;
  set_global_texture("CubeMap", flat_cube({1, 0, 0, 1}));
  Color sky = mean(draw(), 0, 10);
  EXPECT_GT(sky.r, 0.9f);
  EXPECT_LT(sky.b, 0.1f);
  rs.sky.mode = SkyMode::Gradient;

  // "FogMap" colours the fog by direction: far terrain turns toward it.
  set_global_texture("FogMap", flat_cube({1, 0, 1, 1}));
  rs.fog.density = 0.01f;  // thick: a hundred metres away only a third of a surface shows through
  Color fogged = mean(draw(), h / 2, h * 3 / 4);
  EXPECT_GT(fogged.r, 0.5f);
  EXPECT_GT(fogged.b, 0.5f);
  EXPECT_LT(fogged.g, 0.45f);
  clear_shader_globals();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {

// Spread of the brightness over a band of rows (top row 0): how much grain the picture shows.
float brightness_spread(const PixelImage& img, int y0, int y1) {
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.width; x += 2, ++n) {
      const uint8_t* p = img.pixel(x, y);
      double v = (p[0] + p[1] + p[2]) / (3.0 * 255);
      sum += v;
      sum2 += v * v;
    }
  double m = sum / n;
  return static_cast<float>(std::sqrt(std::max(sum2 / n - m * m, 0.0)));
}

}  // namespace

// The ground's texture near the camera, and the foam where the ground is just above the sea: the
// land is levelled at a height and seen from 40 m above it, looking down at 45 degrees.
TEST_F(DisplayTest, TerrainShowsItsGrainNearAndFoamAtTheShore) {
  auto picture = [&](float level, float grain, float foam) {
    Engine engine;
    engine.set_headless(true);
    build_plain_land(engine.scene());
    GameObject* land = engine.scene().find("Land");
    TerrainDesc flat;
    flat.size = 12000;
    flat.resolution = 129;
    flat.island = false;
    TerrainFlat all;  // wider than all the camera sees
    all.size = {3000, 3000};
    all.height = level;
    flat.flats = {all};
    EXPECT_TRUE(land->get_component<Terrain>()->set_desc(flat));
    auto* look = land->get_component<TerrainRenderer>();
    look->set_detail_strength(grain);
    TerrainLook l = look->look();
    l.foam_height = foam;
    look->set_look(l);
    GameObject* eye = engine.scene().find("Camera");
    eye->transform().set_position({0, level + 40, 0});
    eye->transform().look_at({0, level, 40});
    for (int i = 0; i < 3; ++i) engine.frame(0);
    int w = 0, h = 0;
    window.drawable_size(w, h);
    renderer->render(engine.scene(), w, h);
    return renderer->read_pixels(w, h);
  };
  const TerrainLook plain;
  // Grass at 30 m: the grain shows as a spread of brightness the untextured ground lacks.
  PixelImage grained = picture(30, 0.45f, plain.foam_height), smooth = picture(30, 0, plain.foam_height);
  const int h = grained.height;
  EXPECT_GT(brightness_spread(grained, h / 2, h), brightness_spread(smooth, h / 2, h) * 1.5f + 0.005f);
  // Sand a hand's breadth above the sea: the foam whitens it; without foam it keeps its colour.
  Color foamy = mean(picture(0.1f, 0.45f, plain.foam_height), h / 2, h);
  Color dry = mean(picture(0.1f, 0.45f, 0), h / 2, h);
  EXPECT_GT(foamy.r + foamy.g + foamy.b, dry.r + dry.g + dry.b + 0.15f);
  EXPECT_GT(foamy.b, dry.b + 0.08f);  // foam is white, sand is yellow
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
