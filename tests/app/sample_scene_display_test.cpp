// End to end: the sample scene drawn in a real window, saved as a screenshot, and checked for
// sky, terrain and aircraft.
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"

#include <epoxy/gl.h>
#include "engine/window/display_fixture.h"
#include "engine/window/frame_loop.h"
#include "support/sample_scene.h"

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
  sample::SampleScene s = sample::build_sample_scene(engine.scene());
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

