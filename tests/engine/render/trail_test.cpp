#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/trail_renderer.h"

using namespace eng;

TEST(Trail, LaysPointsWhileMovingAndForgetsOldOnes) {
  Engine engine;
  engine.set_headless(true);
  GameObject& go = engine.scene().create_object("Wingtip");
  auto* t = go.add_component<TrailRenderer>();
  t->set_time(1.0f);
  t->set_min_vertex_distance(1.0f);
  for (int i = 0; i < 30; ++i) {
    go.transform().translate({0, 0, 0.5f}, Space::World);  // 25 m/s
    engine.frame(0);
  }
  // A point every metre (every other frame) plus the head that follows the object.
  EXPECT_NEAR(static_cast<float>(t->points().size()), 16.0f, 1.5f);
  EXPECT_EQ(t->points().back().position, go.transform().position());
  for (int i = 0; i < 80; ++i) {
    go.transform().translate({0, 0, 0.5f}, Space::World);
    engine.frame(0);
  }
  // Only about one second of points remains (25 m at a point a metre).
  EXPECT_NEAR(static_cast<float>(t->points().size()), 27.0f, 2.0f);
  for (const auto& p : t->points()) EXPECT_LE(t->age_of(p), 1.0f);
  float front = t->points().back().position.z, back = t->points().front().position.z;
  EXPECT_NEAR(front - back, 25.0f, 1.5f);
  // Stopped emitting, the trail dies away.
  t->set_emitting(false);
  for (int i = 0; i < 60; ++i) engine.frame(0);
  EXPECT_TRUE(t->points().empty());
}

TEST(Trail, StrengthIsTheMaterialAlpha) {
  Engine engine;
  auto* t = engine.scene().create_object("Trail").add_component<TrailRenderer>();
  auto shared = std::make_shared<Material>("particle");
  t->set_shared_material(shared);
  t->material().set_color({1, 1, 1, 0.4f});
  EXPECT_FLOAT_EQ(t->draw_material()->color().a, 0.4f);
  EXPECT_FLOAT_EQ(shared->color().a, 1.0f);
}
