// Draws the sample screen with OpenGL and checks a few pixels. Needs a display: run under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1; without one the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/button.h"
#include "engine/ui/sample_canvas.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "offscreen_gl.h"

using namespace eng;

namespace {

TEST(UiRendererTest, DrawsTheSampleScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const int w = 1280, h = 720;
  test::OffscreenGl gl;
  std::string error;
  ASSERT_TRUE(gl.open(w, h, error)) << error;
  std::vector<uint8_t> px;
  int calls = 0;
  {
    Scene scene;
    scene.system<UiSystem>().set_screen_size({w, h});
    build_sample_canvas(scene);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiRenderer renderer;
    renderer.draw(scene, w, h);
    calls = renderer.last_draw_calls();
    px = gl.read();
  }
  EXPECT_GE(calls, 1);
  EXPECT_LE(calls, 3);
  auto at = [&](int x, int y_from_top) { return &px[(static_cast<size_t>(y_from_top) * w + static_cast<size_t>(x)) * 4]; };
  // The launch button is blue; the mission panel dark blue-grey; bare screen black.
  const uint8_t* button = at(60, 528);
  EXPECT_GT(button[2], 200);
  EXPECT_LT(button[0], 80);
  const uint8_t* panel = at(300, 400);
  EXPECT_GT(panel[2], panel[0]);
  EXPECT_LT(panel[2], 80);
  const uint8_t* bare = at(640, 640 - 300);
  EXPECT_LT(bare[0] + bare[1] + bare[2], 10);
  // The title's letters are drawn: bright pixels along its baseline row band.
  int bright = 0;
  for (int y = 16; y < 48; ++y)
    for (int x = 28; x < 220; ++x) bright += at(x, y)[0] > 200;
  EXPECT_GT(bright, 400);
}

}  // namespace
