// End to end: the sample scene drawn in a real window, saved as a screenshot, and checked for
// sky, terrain and aircraft.
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_globals.h"
#include "engine/render/texture.h"

#include <epoxy/gl.h>
#include "engine/render/sample/sample_scene.h"
#include "engine/window/display_fixture.h"
#include "engine/window/frame_loop.h"

using namespace eng;
using eng::test::DisplayTest;

namespace {

// Pixels that differ clearly between two pictures inside a box (x0..x1, y0..y1, top row 0).
int changed(const PixelImage& a, const PixelImage& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
      const uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++n;
    }
  return n;
}

}  // namespace

TEST_F(DisplayTest, SampleSceneShowsSkyTerrainAndAircraft) {
  Engine engine;
  engine.set_headless(true);  // every frame one fixed step: the same picture every run
  SampleScene s = build_sample_scene(engine.scene());
  FrameLoop loop(engine, window, renderer.get());
  const std::string path = testing::TempDir() + "/sample_scene.png";
  std::filesystem::remove(path);
  ASSERT_EQ(loop.run({20, path}), 0);

  PixelImage shot;
  ASSERT_TRUE(load_image(path, shot)) << path;
  int w = 0, h = 0;
  window.drawable_size(w, h);
  ASSERT_EQ(shot.width, w);
  ASSERT_EQ(shot.height, h);
  const RenderStats& stats = renderer->stats();
  EXPECT_GT(stats.terrain_chunks, 10);
  EXPECT_GT(stats.instances, 50);
  EXPECT_GT(stats.particles, 10);
  EXPECT_GE(stats.meshes, 3);  // runway, aircraft, propeller

  // Sky along the top: blue above, lighter toward the horizon.
  const uint8_t* top = shot.pixel(w / 4, 2);
  EXPECT_GT(top[2], top[0] + 40);
  EXPECT_GT(top[2], 150);

  // Leave things out and see what changes where.
  auto frame_without = [&](GameObject* go) {
    go->set_active(false);
    renderer->render(engine.scene(), w, h);
    PixelImage img = renderer->read_pixels(w, h);
    go->set_active(true);
    return img;
  };
  renderer->render(engine.scene(), w, h);
  PixelImage full = renderer->read_pixels(w, h);

  // The aircraft: many changed pixels around its projected position, and shading on it (its
  // facets are not all one colour).
  const Camera* cam = s.camera->get_component<Camera>();
  Vec3 at = cam->world_to_screen_point(s.aircraft->transform().position());
  ASSERT_GT(at.z, 0);
  int ax = static_cast<int>(at.x), ay = h - 1 - static_cast<int>(at.y);
  PixelImage no_plane = frame_without(s.aircraft);
  int plane_pixels = changed(full, no_plane, ax - 150, ay - 100, ax + 150, ay + 100);
  EXPECT_GT(plane_pixels, 1500);
  EXPECT_EQ(changed(full, no_plane, 0, 0, w, h), plane_pixels);  // nothing else moved
  int shades = 0;
  uint32_t first = 0;
  for (int y = ay - 60; y < ay + 60; ++y)
    for (int x = ax - 120; x < ax + 120; ++x) {
      const uint8_t *p = full.pixel(x, y), *q = no_plane.pixel(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <= 30) continue;
      uint32_t key = (p[0] / 16u) << 8 | (p[1] / 16u) << 4 | (p[2] / 16u);
      if (!first) first = key;
      shades += key != first;
    }
  EXPECT_GT(shades, 200);

  // The terrain covers a good part of the picture (the runway lies on it, the sky above).
  PixelImage no_land = frame_without(s.terrain);
  int land = changed(full, no_land, 0, 0, w, h);
  EXPECT_GT(land, w * h / 5);
  EXPECT_LT(land, w * h * 4 / 5);
  // Trees and the smoke are there too.
  EXPECT_GT(changed(full, frame_without(s.trees), 0, 0, w, h), 500);
  EXPECT_GT(changed(full, frame_without(s.smoke), 0, 0, w, h), 500);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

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
  build_sample_scene(engine.scene());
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
