// Draws a small screen with OpenGL and checks a few pixels. Needs a display: run under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1; without one the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "offscreen_gl.h"

using namespace eng;

namespace {

GameObject& box(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 centre, Vec2 size) {
  GameObject& go = scene.create_object(std::make_unique<RectTransform>(), name, parent ? &parent->transform() : nullptr);
  auto& rt = static_cast<RectTransform&>(go.transform());
  rt.set_anchor_min(anchor);
  rt.set_anchor_max(anchor);
  rt.set_size_delta(size);
  rt.set_anchored_position(centre);
  return go;
}

Image* image(GameObject& go, const char* sprite, Color c) {
  Image* img = go.add_component<Image>();
  img->sprite = SpriteLibrary::global().find(sprite);
  img->color = c;
  img->type = ImageType::Sliced;
  return img;
}

// A title along the top, a dark panel on the left with a blue button in it, the rest bare.
void build_screen(Scene& scene) {
  GameObject& root = scene.create_object(std::make_unique<RectTransform>(), "Canvas");
  root.add_component<Canvas>();
  Text* title = box(scene, "Title", &root, {0, 1}, {228, -32}, {400, 48}).add_component<Text>();  // x 28..428, 8..56 from the top
  title->text = "<b>Interface check</b>";
  title->font_size = 30;
  title->alignment = TextAnchor::MiddleLeft;
  GameObject& panel = box(scene, "Panel", &root, {0, 0}, {294, 314}, {532, 388});  // x 28..560, 212..600 from the top
  image(panel, "rounded_rect", {0.06f, 0.09f, 0.14f, 0.86f});
  GameObject& button = box(scene, "Button", &panel, {0, 0}, {139, 72}, {230, 64});  // x 52..282, 496..560 from the top
  button.add_component<Button>()->target_graphic = image(button, "rounded_rect", {0.16f, 0.52f, 0.96f, 1});
}

TEST(UiRendererTest, DrawsPanelsButtonsAndText) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const int w = 1280, h = 720;
  test::OffscreenGl gl;
  std::string error;
  ASSERT_TRUE(gl.open(w, h, error)) << error;
  std::vector<uint8_t> px;
  int calls = 0;
  {
    Scene scene;  // gone before the context, so its GL objects are released while it is current
    scene.system<UiSystem>().set_screen_size({w, h});
    build_screen(scene);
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
  // The button is blue; the panel dark blue-grey; bare screen black.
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

// A mask clips what it holds to its rectangle: a red box hanging out of the masked panel shows
// inside the panel and nowhere beyond it.
TEST(UiRendererTest, MasksClipWhatTheyHold) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const int w = 1280, h = 720;
  test::OffscreenGl gl;
  std::string error;
  ASSERT_TRUE(gl.open(w, h, error)) << error;
  std::vector<uint8_t> px;
  {
    Scene scene;
    scene.system<UiSystem>().set_screen_size({w, h});
    build_screen(scene);
    GameObject* panel = scene.find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    panel->add_component<RectMask>();
    image(box(scene, "Overhang", panel, {0, 0}, {572, 200}, {400, 200}), "white", {1, 0, 0, 1});  // x 400..800, 300..500 from the top
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiRenderer renderer;
    renderer.draw(scene, w, h);
    px = gl.read();
  }
  auto at = [&](int x, int y_from_top) { return &px[(static_cast<size_t>(y_from_top) * w + static_cast<size_t>(x)) * 4]; };
  const uint8_t* inside = at(500, 400);
  EXPECT_GT(inside[0], 200);
  EXPECT_LT(inside[1], 40);
  const uint8_t* beyond = at(700, 400);
  EXPECT_LT(beyond[0] + beyond[1] + beyond[2], 10);
}

}  // namespace
