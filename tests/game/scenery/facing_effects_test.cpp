// The camera-facing scenery: cloud puffs, trees and glows turn toward the camera and stay
// upright; the cloud layer fades in with the camera's height difference.
#include <gtest/gtest.h>

#include "engine/mesh/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera/camera_control.h"
#include "game/scenery/clouds.h"
#include "game/scenery/glow.h"
#include "game/scenery/trees.h"
#include "scenery_scene.h"

using namespace scenery_test;
using eng::Vec3;

namespace {

// A turn faces the camera upright: its forward is the reverse of the camera's forward and its
// right axis is level.
void ExpectFacing(const eng::Transform& t, const eng::Transform& cam) {
  EXPECT_NEAR(Vec3::dot(t.forward(), -cam.forward()), 1, 1e-4f);
  EXPECT_NEAR(t.right().y, 0, 1e-4f) << "upright";
}

eng::GameObject& Puffs(eng::Scene& scene, const char* name, int count) {
  eng::GameObject& parent = scene.create_object(name);
  for (int k = 0; k < count; ++k)
    scene.create_object("Puff", &parent.transform()).transform().set_local_position({k * 30.0f, 0, 0});
  return parent;
}

TEST(Cloud, EveryPuffFacesTheCameraEachFrame) {
  SceneryScene s;
  eng::GameObject& cloud = Puffs(s.scene, "Cloud", 3);
  cloud.transform().set_position({0, 900, 2000});
  cloud.add_component<Cloud>();
  for (Vec3 target : {Vec3{0, 900, 2000}, Vec3{-800, 300, 100}, Vec3{50, 1200, -3000}}) {
    s.eye().look_at(target);
    s.frame();
    for (eng::Transform* puff : cloud.transform().children()) ExpectFacing(*puff, s.eye());
  }
  // Only the children turn: the cloud itself keeps its pose.
  EXPECT_NEAR(Vec3::dot(cloud.transform().forward(), Vec3::forward()), 1, 1e-5f);
}

TEST(CloudPlane, StrengthGrowsWithTheHeightDifference) {
  struct Case {
    float difference, strength;
  };
  const Case cases[] = {
      {0, 0},          // at the layer's height: invisible
      {166, 0},        // 0.0996 of the range: still nothing
      {170, 0.002f},   // just past 0.1
      {300, 0.08f},
      {-300, 0.08f},   // below the layer as above it
      {584, 0.25f},    // full from 584 m on
      {3000, 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(CloudPlane::Strength(c.difference), c.strength, 1e-4f) << c.difference;
}

TEST(CloudPlane, TintsItsOwnCopyOfTheLayerMaterial) {
  SceneryScene s;
  auto shared = std::make_shared<eng::Material>("particle");
  shared->set_blend(eng::BlendMode::Alpha);
  auto layer = [&](float height) -> CloudPlane& {
    eng::GameObject& go = s.scene.create_object("Layer");
    go.transform().set_position({0, height, 0});
    go.add_component<eng::MeshFilter>();
    go.add_component<eng::MeshRenderer>()->set_shared_material(shared);
    auto* p = go.add_component<CloudPlane>();
    p->cloudColor = {0.9f, 0.9f, 1.0f, 1};
    return *p;
  };
  CloudPlane& high = layer(1500);
  CloudPlane& low = layer(300);
  s.eye().set_position({0, 200, 0});
  s.frame();
  EXPECT_NEAR(high.cloudStrenth, 0.25f, 1e-5f);
  EXPECT_EQ(low.cloudStrenth, 0) << "100 m from the camera";
  EXPECT_NEAR(high.cloudMat->get_color("_TintColor").a, 0.25f, 1e-5f);
  EXPECT_NEAR(high.cloudMat->get_color("_TintColor").b, 1.0f, 1e-5f) << "the colour stays the content's";
  EXPECT_EQ(low.cloudMat->get_color("_TintColor").a, 0);
  EXPECT_EQ(shared->get_color("_TintColor").a, 1) << "the shared material is left alone";
  s.eye().set_position({0, 700, 0});
  s.frame();
  EXPECT_NEAR(low.cloudStrenth, 0.14f, 1e-4f) << "the camera climbed 400 m above the low layer";
}

TEST(Trees, FaceTheCameraEachStepAndOnFramesOnlyWhileItChangesView) {
  SceneryScene s;
  auto* cam = s.eye().game_object().add_component<CameraControl>();
  eng::GameObject& grove = Puffs(s.scene, "Grove", 4);
  grove.add_component<Trees>();
  s.eye().set_position({0, 50, -500});
  s.eye().look_at({0, 0, 0});
  s.step();
  for (eng::Transform* t : grove.transform().children()) ExpectFacing(*t, s.eye());

  // A frame without a fixed step leaves them while the view is steady...
  s.eye().look_at({400, 0, 0});
  cam->CamChange = false;
  s.update_only(0.016f);
  EXPECT_LT(Vec3::dot(grove.transform().child(0)->forward(), -s.eye().forward()), 0.99f);
  // ...and turns them on a frame where the camera starts a new view.
  cam->CamChange = true;
  s.update_only(0.016f);
  for (eng::Transform* t : grove.transform().children()) ExpectFacing(*t, s.eye());
}

TEST(Glow, FacesTheCameraAndFadesEveryChannel) {
  SceneryScene s;
  s.eye().set_position({0, 10, -100});
  eng::GameObject& flash = s.scene.create_object("Flash");
  flash.transform().set_position({20, 30, 50});
  eng::MeshData quad;
  quad.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  quad.colors.assign(4, eng::Color{1.0f, 0.8f, 0.5f, 1.0f});
  quad.indices = {0, 1, 2, 0, 2, 3};
  flash.add_component<eng::MeshFilter>()->set_mesh(std::make_shared<eng::MeshData>(quad));
  flash.add_component<Glow>();
  auto colour = [&] { return flash.get_component<eng::MeshFilter>()->mesh()->colors[2]; };

  s.step();  // start, then the first step's fade
  const float k = 0.6f * 0.7f;
  EXPECT_NEAR(colour().r, 1.0f * k, 1e-5f);
  EXPECT_NEAR(colour().g, 0.8f * k, 1e-5f);
  EXPECT_NEAR(colour().a, 1.0f * k, 1e-5f) << "alpha fades with the colour";
  s.step(4);
  EXPECT_NEAR(colour().b, 0.5f * 0.6f * std::pow(0.7f, 5.0f), 1e-5f);
  Vec3 to_camera = (s.eye().position() - flash.transform().position()).normalized();
  EXPECT_NEAR(Vec3::dot(flash.transform().forward(), to_camera), 1, 1e-4f);
  EXPECT_NEAR(flash.transform().right().y, 0, 1e-4f) << "upright";
}

}  // namespace
