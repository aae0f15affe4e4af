/*
 * Gives each test a scene whose UI system knows the screen size before the canvas is created, and
 * builders that hang widgets under that canvas. Objects made here all carry a RectTransform, which
 * is what lets rect() cast without a check.
 */
#pragma once
// A scene with one screen-space canvas, and helpers to build widgets on it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::test {

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(Vec2 screen = {1280, 720}) : screen_(screen) {
    ui.set_screen_size(screen_);
    canvas_object = &make("Canvas", nullptr);
    canvas = canvas_object->add_component<Canvas>();
  }

  GameObject& make(const char* name, GameObject* parent) {
    return scene.create_object(std::make_unique<RectTransform>(), name, parent ? &parent->transform() : nullptr);
  }
  // A fixed-size element centred on its anchor point.
  GameObject& box(const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    // A null parent means the canvas here, whereas make() turns null into a root object.
    GameObject& go = make(name, parent ? parent : canvas_object);
    RectTransform& rt = rect(go);
    rt.set_anchor_min(anchor);
    rt.set_anchor_max(anchor);
    rt.set_size_delta(size);
    rt.set_anchored_position(position);
    return go;
  }
  static RectTransform& rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

  Vec2 screen_;
  Scene scene;
  // Refers into scene, so scene must stay declared above it.
  UiSystem& ui = scene.system<UiSystem>();
  GameObject* canvas_object = nullptr;
  Canvas* canvas = nullptr;
};

inline void expect_near(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace eng::test
