#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/screen.h"

using namespace eng;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_screen_size(1280, 720);
    GameObject& go = scene.create_object("Camera");
    go.transform().set_position({10, 5, -20});
    go.transform().set_rotation(Quat::euler(10, 30, 0));
    cam = go.add_component<Camera>();
    cam->set_field_of_view(60);
    cam->set_near_clip_plane(0.5f);
    cam->set_far_clip_plane(5000);
  }
  Vec3 ahead(float d, float right = 0, float up = 0) const {
    const Transform& t = cam->transform();
    return t.position() + t.forward() * d + t.right() * right + t.up() * up;
  }
  Scene scene;
  Camera* cam = nullptr;
};

}  // namespace

TEST_F(CameraTest, ViewportPointsOfPointsAroundTheCamera) {
  Vec3 c = cam->world_to_viewport_point(ahead(100));
  EXPECT_NEAR(c.x, 0.5f, 1e-4f);
  EXPECT_NEAR(c.y, 0.5f, 1e-4f);
  EXPECT_NEAR(c.z, 100.0f, 1e-3f);  // distance in front, in metres

  // At the edge of the vertical field of view a point sits on the top edge of the viewport.
  float half = std::tan(30 * kDeg2Rad) * 100;
  EXPECT_NEAR(cam->world_to_viewport_point(ahead(100, 0, half)).y, 1.0f, 1e-4f);
  EXPECT_NEAR(cam->world_to_viewport_point(ahead(100, half * 16.0f / 9.0f, 0)).x, 1.0f, 1e-4f);
  EXPECT_GT(cam->world_to_viewport_point(ahead(100, 5, 0)).x, 0.5f);  // right is right
  EXPECT_LT(cam->world_to_viewport_point(ahead(100, 0, -5)).y, 0.5f);  // down is down

  // Behind the camera: negative z, and the offset comes out mirrored.
  Vec3 b = cam->world_to_viewport_point(ahead(-50, 5, 3));
  EXPECT_NEAR(b.z, -50.0f, 1e-3f);
  EXPECT_LT(b.x, 0.5f);
  EXPECT_LT(b.y, 0.5f);
  // In the camera's own plane the result stays finite.
  Vec3 side = cam->world_to_viewport_point(ahead(0, 5, 0));
  EXPECT_TRUE(std::isfinite(side.x) && std::isfinite(side.y));
}

TEST_F(CameraTest, ProjectionsRoundTrip) {
  const Vec3 points[] = {ahead(50), ahead(300, -40, 25), ahead(2, 0.3f, -0.2f), ahead(4000, 900, -300)};
  for (const Vec3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
    Vec3 v = cam->world_to_viewport_point(p);
    Vec3 back = cam->viewport_to_world_point(v);
    EXPECT_NEAR(Vec3::distance(back, p), 0.0f, 1e-3f * v.z);
    Vec3 s = cam->world_to_screen_point(p);
    EXPECT_NEAR(Vec3::distance(cam->screen_to_world_point(s), p), 0.0f, 1e-3f * v.z);
    // The ray through the point's screen position passes through the point.
    Ray r = cam->screen_point_to_ray(s);
    Vec3 to = p - r.origin;
    EXPECT_NEAR(Vec3::distance(r.point_at(Vec3::dot(to, r.direction)), p), 0.0f, 2e-4f * v.z);
  }
  Ray centre = cam->viewport_point_to_ray({0.5f, 0.5f, 0});
  EXPECT_NEAR(Vec3::dot(centre.direction, cam->transform().forward()), 1.0f, 1e-5f);
  EXPECT_NEAR(Vec3::distance(centre.origin, ahead(0.5f)), 0.0f, 1e-4f);  // starts on the near plane
}

TEST_F(CameraTest, ViewportRectAndScreenSize) {
  cam->set_rect({0.5f, 0.0f, 0.5f, 0.5f});  // lower right quarter
  PixelRect r = cam->pixel_rect();
  EXPECT_FLOAT_EQ(r.x, 640);
  EXPECT_FLOAT_EQ(r.width, 640);
  EXPECT_FLOAT_EQ(r.height, 360);
  Vec3 s = cam->world_to_screen_point(ahead(100));
  EXPECT_NEAR(s.x, 960, 1e-2f);
  EXPECT_NEAR(s.y, 180, 1e-2f);
  Vec3 v = cam->screen_to_viewport_point(s);
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  set_screen_size(800, 800);
  EXPECT_NEAR(cam->aspect(), 1.0f, 1e-6f);
  set_screen_size(0, -5);  // nonsense sizes are raised to one pixel
  EXPECT_EQ(screen_size().width, 1);
  set_screen_size(1280, 720);
}

TEST_F(CameraTest, LayerMaskAndCullDistances) {
  Bounds near_box{ahead(100) - Vec3::one(), ahead(100) + Vec3::one()};
  Bounds far_box{ahead(3000) - Vec3::one(), ahead(3000) + Vec3::one()};
  Bounds behind{ahead(-100) - Vec3::one(), ahead(-100) + Vec3::one()};
  EXPECT_TRUE(cam->would_draw(near_box, 0));
  EXPECT_TRUE(cam->would_draw(far_box, 0));
  EXPECT_FALSE(cam->would_draw(behind, 0));
  cam->set_layer_cull_distance(13, 2000);
  EXPECT_FALSE(cam->would_draw(far_box, 13));
  EXPECT_TRUE(cam->would_draw(near_box, 13));
  EXPECT_FLOAT_EQ(cam->cull_distance(13), 2000);
  EXPECT_FLOAT_EQ(cam->cull_distance(12), 5000);  // 0 means the far plane

  // Off to the side: spherical culling measures straight distance, planar the depth only.
  Bounds side{ahead(1800, 1000) - Vec3::one(), ahead(1800, 1000) + Vec3::one()};
  cam->set_layer_cull_spherical(false);
  EXPECT_TRUE(cam->would_draw(side, 13));
  cam->set_layer_cull_spherical(true);
  EXPECT_FALSE(cam->would_draw(side, 13));

  cam->set_culling_mask(~(1u << 4));
  EXPECT_FALSE(cam->would_draw(near_box, 4));
  EXPECT_FALSE(cam->would_draw(near_box, 40));
}

TEST_F(CameraTest, MainCameraIsTaggedOrLowestDepth) {
  GameObject& other = scene.create_object("Second");
  Camera* second = other.add_component<Camera>();
  second->set_depth(-1);
  EXPECT_EQ(Camera::main(scene), second);
  cam->game_object().tag = "MainCamera";
  EXPECT_EQ(Camera::main(scene), cam);
  cam->game_object().set_active(false);
  EXPECT_EQ(Camera::main(scene), second);
}

TEST(Frustum, BoxesInsideOutsideAndAcrossPlanes) {
  Mat4 vp = Mat4::perspective(60, 1, 1, 100);  // camera at the origin looking along +z
  Frustum f = Frustum::from_matrix(vp);
  struct Case {
    Bounds box;
    bool visible;
  } cases[] = {
      {{{-1, -1, 10}, {1, 1, 12}}, true},
      {{{-1, -1, -12}, {1, 1, -10}}, false},    // behind
      {{{-1, -1, 150}, {1, 1, 160}}, false},    // past the far plane
      {{{50, -1, 10}, {52, 1, 12}}, false},     // off to the right
      {{{-1, -1, 95}, {1, 1, 105}}, true},      // across the far plane
      {{{5, -1, 10}, {60, 1, 12}}, true},       // across the right plane
  };
  for (const Case& c : cases) EXPECT_EQ(f.intersects(c.box), c.visible) << c.box.min.x << " " << c.box.min.z;
  EXPECT_TRUE(f.intersects_sphere({0, 0, 50}, 1));
  EXPECT_FALSE(f.intersects_sphere({0, 0, -5}, 1));
}
