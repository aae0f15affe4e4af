#pragma once
// A bare scene for the scenery effects: the game's component types, a main camera, and a clock
// driven step by step or frame by frame like the engine's loop.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "support/flight_scenes.h"

namespace scenery_test {

struct SceneryScene {
  eng::Engine engine;
  eng::Scene& scene = engine.scene();
  eng::Camera* camera = nullptr;

  SceneryScene() {
    flight_test::reset_world();
    engine.set_headless(true);
    eng::GameObject& eye = scene.create_object("Camera");
    camera = eye.add_component<eng::Camera>();
  }
  eng::Transform& eye() { return camera->transform(); }
  // One engine frame: one fixed step, then the frame's update and late update.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(eng::kFixedDeltaTime);
  }
  // A frame's update alone, of `seconds`, without a fixed step.
  void update_only(float seconds) {
    scene.time().frame_delta = seconds;
    scene.run_update();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.run_fixed_step();
  }
};

}  // namespace scenery_test
