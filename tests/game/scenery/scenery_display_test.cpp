// The scenery effects on screen, in a real window: a muzzle glow turns to face the camera, shows
// where it stands and fades step by step; a ripple on the water spreads and fades; a cloud's
// puffs turn to face the camera, and a cloud layer shows only far above or below it.
#include <gtest/gtest.h>

#include "engine/mesh/mesh_filter.h"
#include "engine/mesh/shapes.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register.h"
#include "engine/window/display_fixture.h"
#include "game/scenery/clouds.h"
#include "game/scenery/glow.h"
#include "game/scenery/ripple.h"
#include "scenery_scene.h"

using namespace scenery_test;
using eng::test::DisplayTest;

namespace {

// A black picture, so only the effect lights pixels.
void black_background(SceneryScene& s) {
  eng::register_render_components(eng::TypeRegistry::global());
  s.camera->set_clear_mode(eng::CameraClear::SolidColor);
  s.camera->set_background_color(eng::Color::black());
  s.camera->set_field_of_view(40);
}

std::shared_ptr<eng::Material> vertex_coloured(eng::BlendMode blend) {
  auto m = std::make_shared<eng::Material>("particle");
  m->set_blend(blend);
  m->set_vertex_colors(true);
  m->set_two_sided(true);
  return m;
}

eng::GameObject& effect_quad(SceneryScene& s, const char* name, eng::MeshData mesh, eng::BlendMode blend) {
  eng::GameObject& go = s.scene.create_object(name);
  go.add_component<eng::MeshFilter>()->set_mesh(std::make_shared<eng::MeshData>(std::move(mesh)));
  go.add_component<eng::MeshRenderer>()->set_shared_material(vertex_coloured(blend));
  return go;
}

// Mean brightness 0..1 of a square of pixels around (x, y), top row 0.
float brightness(const eng::PixelImage& img, int x, int y, int half = 6) {
  double sum = 0;
  int n = 0;
  for (int j = y - half; j <= y + half; ++j)
    for (int i = x - half; i <= x + half; ++i, ++n) {
      const uint8_t* p = img.pixel(i, j);
      sum += (p[0] + p[1] + p[2]) / (3.0 * 255);
    }
  return static_cast<float>(sum / n);
}

// How many pixels of a row are lit.
int lit_in_row(const eng::PixelImage& img, int y) {
  int n = 0;
  for (int x = 0; x < img.width; ++x) {
    const uint8_t* p = img.pixel(x, y);
    if (p[0] + p[1] + p[2] > 30) ++n;
  }
  return n;
}

}  // namespace

TEST_F(DisplayTest, AGlowFacesTheCameraShowsWhereItStandsAndFades) {
  SceneryScene s;
  black_background(s);
  s.eye().set_position({0, 0, 0});
  s.eye().look_at({0, 0, 10});
  // Up and to the right of the picture's centre, at first edge-on to the camera: unseen until it
  // turns to face it.
  eng::GameObject& glow = effect_quad(s, "Glow", eng::make_quad({3, 3}), eng::BlendMode::Additive);
  glow.transform().set_position({4, 3, 30});
  glow.transform().set_rotation(eng::Quat::euler(0, 90, 0));
  glow.add_component<Glow>();
  int w = 0, h = 0;
  window.drawable_size(w, h);
  auto picture = [&] {
    renderer->render(s.scene, w, h);
    return renderer->read_pixels(w, h);
  };
  s.frame();  // start (faces the camera, dims to 0.6) and one step (0.7)
  eng::PixelImage lit = picture();
  eng::Vec3 at = s.camera->world_to_screen_point(glow.transform().position());
  const int gx = static_cast<int>(at.x), gy = h - 1 - static_cast<int>(at.y);
  ASSERT_GT(gx, w / 2);
  ASSERT_LT(gy, h / 2);
  // All four channels fade, and additive light is weighted by its alpha: a white glow shows its
  // kept share squared, 0.6 at start and 0.7 after each step.
  const float start = brightness(lit, gx, gy);
  EXPECT_NEAR(start, (0.6f * 0.7f) * (0.6f * 0.7f), 0.03f);
  EXPECT_LT(brightness(lit, w / 4, h * 3 / 4), 0.01f) << "nothing lit away from it";
  s.frame(2);
  EXPECT_NEAR(brightness(picture(), gx, gy), start * 0.7f * 0.7f * 0.7f * 0.7f, 0.015f);
}

TEST_F(DisplayTest, ARippleOnTheWaterSpreadsAndFades) {
  SceneryScene s;
  black_background(s);
  s.eye().set_position({0, 40, 0});
  s.eye().look_at({0, 0, 0.01f});
  eng::GameObject& ripple = effect_quad(s, "Ripple", eng::make_plane({2, 2}), eng::BlendMode::Alpha);
  ripple.add_component<Ripple>()->alpha = 1.0f;
  int w = 0, h = 0;
  window.drawable_size(w, h);
  auto picture = [&] {
    renderer->render(s.scene, w, h);
    return renderer->read_pixels(w, h);
  };
  s.frame();
  eng::PixelImage first = picture();
  s.frame(15);
  eng::PixelImage later = picture();
  // Seen from above, centred: it grew across the picture and its colour faded with its alpha.
  EXPECT_GT(lit_in_row(later, h / 2), lit_in_row(first, h / 2) * 2);  // 0.15 of its size a step
  EXPECT_LT(brightness(later, w / 2, h / 2), brightness(first, w / 2, h / 2) * 0.6f);
  EXPECT_GT(brightness(later, w / 2, h / 2), 0.05f) << "still there before its 2 seconds are up";
}

TEST_F(DisplayTest, ACloudsPuffsTurnToFaceTheCamera) {
  SceneryScene s;
  black_background(s);
  s.eye().set_position({0, 0, 0});
  s.eye().look_at({0, 0, 10});
  eng::GameObject& cloud = s.scene.create_object("Cloud");
  cloud.transform().set_position({0, 0, 60});
  for (float x : {-8.0f, 8.0f}) {
    eng::GameObject& puff = effect_quad(s, "Puff", eng::make_quad({6, 6}), eng::BlendMode::Alpha);
    puff.transform().set_parent(&cloud.transform(), false);
    puff.transform().set_local_position({x, 0, 0});
    puff.transform().set_rotation(eng::Quat::euler(0, 90, 0));  // edge-on
  }
  int w = 0, h = 0;
  window.drawable_size(w, h);
  renderer->render(s.scene, w, h);
  const int edge_on = lit_in_row(renderer->read_pixels(w, h), h / 2);  // slivers seen a little from the side
  cloud.add_component<Cloud>();
  s.frame();
  renderer->render(s.scene, w, h);
  eng::PixelImage faced = renderer->read_pixels(w, h);
  EXPECT_GT(lit_in_row(faced, h / 2), edge_on * 4);
  for (eng::Transform* puff : cloud.transform().children()) {
    eng::Vec3 at = s.camera->world_to_screen_point(puff->position());
    EXPECT_GT(brightness(faced, static_cast<int>(at.x), h - 1 - static_cast<int>(at.y)), 0.8f);
  }
}

// From 584 m of height on the layer has its full alpha of 0.25; within 166 m it is not drawn.
TEST_F(DisplayTest, ACloudLayerShowsFarAboveTheCameraAndNotNearIt) {
  SceneryScene s;
  black_background(s);
  eng::GameObject& layer = effect_quad(s, "Layer", eng::make_plane({40000, 40000}), eng::BlendMode::Alpha);
  layer.get_component<eng::MeshRenderer>()->shared_material()->set_vertex_colors(false);
  s.camera->set_far_clip_plane(5000);
  auto* plane = layer.add_component<CloudPlane>();
  plane->cloudColor = eng::Color::white();
  int w = 0, h = 0;
  window.drawable_size(w, h);
  auto seen_from = [&](float below) {
    s.eye().set_position({0, -below, 0});
    s.eye().look_at({0, 0, 0.01f});
    s.frame();
    renderer->render(s.scene, w, h);
    return brightness(renderer->read_pixels(w, h), w / 2, h / 2);
  };
  EXPECT_NEAR(seen_from(1000), 0.25f, 0.02f);
  EXPECT_LT(seen_from(150), 0.005f);
  EXPECT_NEAR(seen_from(300), 0.08f, 0.02f);
}
