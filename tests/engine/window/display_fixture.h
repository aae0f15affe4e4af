#pragma once
// Tests that need a display: they open a real window (under Xvfb with Mesa's software GL in
// the display check) and skip when there is none.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/scene_renderer.h"
#include "engine/window/window.h"

namespace eng::test {

class DisplayTest : public ::testing::Test {
 protected:
  // One extra hold on SDL's video for the whole run: the display connection (and with it the
  // GL driver) then stays loaded until exit, so the leak checker can still name the driver's
  // own allocations and the suppressions for system libraries apply to them.
  static void SetUpTestSuite() {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    WindowConfig c;
    c.title = "Propwash test";
    c.vsync = false;
    std::string error;
    if (!window.open(c, &error)) GTEST_SKIP() << "no window: " << error;
    renderer = SceneRenderer::create(&error);
    ASSERT_TRUE(renderer) << error;
  }
  Window window;
  std::unique_ptr<SceneRenderer> renderer;
};

}  // namespace eng::test
