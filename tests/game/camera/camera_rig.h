#pragma once
// A minimal flight scene for the camera: a mission controller, the flight camera template, flat
// land on layer 9 (top at kLand) west of x = 0 and the sea on layer 4 (top at 0) east of it, and
// the player's fighter, which the tests move by hand. Frames run the behaviours' frame update
// and late update only; the physics never steps, so nothing moves unless a test moves it.
#include <gtest/gtest.h>

#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

namespace camera_test {

using eng::Quat;
using eng::Vec3;

inline constexpr float kLand = 20;  // height of the flat land's top

inline void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct Rig {
  eng::Scene scene;
  GameControl* gc = nullptr;
  CameraControl* cam = nullptr;
  eng::Camera* lens = nullptr;
  Airplane* plane = nullptr;

  explicit Rig(int compCamDir = 1) {
    flight_test::reset_world();
    gc = scene.create_object("GameControl").add_component<GameControl>();
    // Only the controller's fields are wanted here: its own flight set-up and frame steps would
    // drive the camera's modes, which these tests set by hand.
    gc->set_enabled(false);
    eng::GameObject& c = scene.instantiate(flight_test::load("camera/flight_camera"), {}, Quat::identity());
    cam = c.get_component<CameraControl>();
    lens = c.get_component<eng::Camera>();
    gc->GameCam = cam;
    eng::test::terrain(scene, {-1000, 0, 0}, 9, 2000, [](float, float) { return kLand; });
    eng::BoxCollider& sea = eng::test::static_box(scene, {1000, -0.5f, 0}, {2000, 1, 2000}, 4, "Sea");
    sea.game_object().tag = "water";
    plane = &flight_test::spawn_in(scene, "planes/test/fighter", {-500, 300, 0});
    plane->type = -1;
    gc->player = plane;
    cam->target = &plane->transform();
    cam->compCamDir = compCamDir;
    fly({-500, 300, 0}, {0, 0, 0}, 100);
  }

  // Puts the player's aircraft at a pose and a forward speed, with the motion figures its step
  // would have computed from them.
  void fly(Vec3 position, Vec3 euler, float speed) {
    eng::Transform& t = plane->transform();
    t.set_position_and_rotation(position, Quat::euler(euler));
    Vec3 f = t.forward();
    plane->Body()->set_velocity(f * speed);
    plane->relativeSpeed = {0, 0, speed};
    plane->knots = static_cast<int>(speed * 1.94f);
    plane->aeroFactor = eng::mathf::clamp01(0.01f * (speed - 15));
    plane->cross_fu = Vec3::cross(Vec3::up(), f);
    plane->cross_ur = Vec3::cross(plane->cross_fu, Vec3::up());
  }

  // One rendered frame of dt seconds. The game clock reads its current value during the frame
  // and moves on by dt afterwards, so a test's first frame runs at t = 0, where every sway and
  // shake angle is zero.
  void frame(float dt = 0.02f) {
    eng::Time& time = scene.time();
    time.frame_delta = dt;
    scene.run_update();
    scene.run_late_update();
    time.game_time += dt;
  }
  void frames(int n, float dt = 0.02f) {
    for (int k = 0; k < n; ++k) frame(dt);
  }
  // A rendered frame together with one fixed step of the clock (50 frames a second).
  void tick_frame() {
    scene.time().fixed_tick += 1;
    frame(0.02f);
  }

  void mode(int camera, int ui_or_cine) {
    cam->CameraMode = camera;
    if (camera == 0) cam->UICamMode = ui_or_cine;
    else cam->CineCamMode = ui_or_cine;
    cam->CamSet = false;
  }

  eng::Transform& view() { return cam->transform(); }
  Vec3 plane_pos() { return plane->transform().position(); }
  eng::GameObject& object(const char* name, Vec3 at) {
    eng::GameObject& go = scene.create_object(name);
    go.transform().set_position(at);
    return go;
  }
};

}  // namespace camera_test
