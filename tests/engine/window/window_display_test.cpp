/*
 * Runs the frame loop on a real window and renderer and checks what comes out: frame counts,
 * handler calls, pixels in saved pictures and the return code. Events and a screenshot request are
 * queued before run() and served by the frames it draws. The engine's frame count carries over
 * from one run() to the next, so later totals include earlier frames.
 */
#include <SDL.h>
#include <epoxy/gl.h>

#include <filesystem>

#include "display_fixture.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/screenshot.h"
#include "engine/window/frame_loop.h"

using namespace eng;
using eng::test::DisplayTest;

namespace {

// The event is zeroed first, then tagged with this window's id, so that it passes for one SDL sent
// about it.
void push_window_event(Window& w, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(w.sdl_window());
  SDL_PushEvent(&e);
}

}  // namespace

TEST_F(DisplayTest, RunsTheAskedFramesAndKeepsStatistics) {
  Engine engine;
  engine.set_headless(true);
  engine.scene().create_object("Camera").add_component<Camera>()->set_clear_mode(CameraClear::SolidColor);
  FrameLoop loop(engine, window, renderer.get());
  EXPECT_EQ(loop.run({5, ""}), 0);
  EXPECT_EQ(engine.scene().time().frame_count, 5);
  EXPECT_EQ(loop.stats().frame_ms.size(), 4u);  // the first frame is timed from process start instead
  EXPECT_GT(loop.stats().first_frame_seconds, 0.0);
  int w = 0, h = 0;
  window.drawable_size(w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
}

TEST_F(DisplayTest, EventsFocusAndClose) {
  Engine engine;
  engine.set_headless(true);
  FrameLoop loop(engine, window, renderer.get());
  std::vector<bool> focus;
  int user_events = 0, begins = 0;
  loop.set_focus_handler([&](bool f) { focus.push_back(f); });
  loop.set_event_handler([&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) ++user_events;
  });
  loop.set_begin_input([&] { ++begins; });
  push_window_event(window, SDL_WINDOWEVENT_FOCUS_LOST);
  push_window_event(window, SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event u{};
  u.type = SDL_USEREVENT;
  SDL_PushEvent(&u);
  loop.run({2, ""});
  // Whatever focus the window manager gave the window, the pushed changes arrive in order.
  ASSERT_GE(focus.size(), 1u);
  EXPECT_TRUE(focus.back());
  EXPECT_EQ(user_events, 1);
  // Once per frame, however many events came in.
  EXPECT_EQ(begins, 2);
  // Closing the window asks the engine to quit; the loop ends after that frame.
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  loop.run({100, ""});
  EXPECT_TRUE(engine.quit_requested());
  // Two frames from the first run and the one that met the quit event, out of 100 asked.
  EXPECT_EQ(engine.scene().time().frame_count, 3);
}

TEST_F(DisplayTest, OverlayDrawsOverTheSceneAndScreenshotsShowIt) {
  Engine engine;
  engine.set_headless(true);
  auto* cam = engine.scene().create_object("Camera").add_component<Camera>();
  cam->set_clear_mode(CameraClear::SolidColor);
  cam->set_background_color({0, 0, 1, 1});
  FrameLoop loop(engine, window, renderer.get());
  int overlays = 0;
  loop.set_overlay([&](Scene&, int w, int h) {
    ++overlays;
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so only this quarter turns red; the test is switched off
    // again so that later clears cover the whole window.
    glScissor(0, 0, w / 2, h / 2);  // the lower left quarter
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  std::string dir = testing::TempDir();
  std::string last = dir + "/last_frame.png", asked = dir + "/asked.png";
  // Files from an earlier run would otherwise satisfy the checks below.
  std::filesystem::remove(last);
  std::filesystem::remove(asked);
  request_screenshot(asked);
  EXPECT_EQ(loop.run({3, last}), 0);
  EXPECT_EQ(overlays, 3);
  for (const std::string& path : {last, asked}) {
    PixelImage img;
    ASSERT_TRUE(load_image(path, img)) << path;
    // Image rows count from the top and GL's from the bottom, so the lower left is at a high row.
    // An eighth in from each edge is well inside the quarters.
    const uint8_t* low_left = img.pixel(img.width / 8, img.height - 1 - img.height / 8);
    const uint8_t* high_right = img.pixel(img.width - 1 - img.width / 8, img.height / 8);
    EXPECT_GT(low_left[0], 200);  // overlay red over the scene
    EXPECT_LT(low_left[2], 50);
    EXPECT_GT(high_right[2], 200);  // the scene's blue elsewhere
    EXPECT_LT(high_right[0], 50);
  }
  EXPECT_FALSE(screenshot_requested());
  // A screenshot that cannot be written is reported.
  EXPECT_EQ(loop.run({1, dir + "/no/such/folder/x.png"}), 1);
}

TEST_F(DisplayTest, FullscreenAndVsyncSwitches) {
  window.set_vsync(false);
  EXPECT_FALSE(window.vsync());
  window.set_fullscreen(true);
  window.set_fullscreen(false);
  EXPECT_FALSE(window.fullscreen());
  window.toggle_fullscreen();
  EXPECT_EQ(window.fullscreen(), true);
  // Leaves the window out of fullscreen again.
  window.toggle_fullscreen();
}
