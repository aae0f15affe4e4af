// Bridge spans: held up until destroyed, then the model swap, the small rise and tip, the fall
// past the piers, the water's drag below 5 m and the settling below 2 m.
#include <gtest/gtest.h>

#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"
#include "support/target_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

TEST(BridgeSpan, StandsUntilDestroyedThenFallsSlowsInTheWaterAndSettles) {
  World w;
  // Over the sea, its ends on two piers (structures: the fallen span passes them).
  Bridge& b = target_test::span(w.scene, {800, 20, 0});
  for (float x : {785.0f, 815.0f}) eng::test::static_box(w.scene, {x, 9, 0}, {3, 18, 6}, Layers::Structure, "Pier");
  w.step(100);
  EXPECT_EQ(b.transform().position(), (Vec3{800, 20, 0})) << "held up while it stands";
  b.Hit(2000, nullptr);
  ASSERT_TRUE(b.isDead);
  EXPECT_FALSE(b.live->game_object().active_self());
  EXPECT_TRUE(b.dead->game_object().active_self());
  auto& rb = *b.get_component<eng::Rigidbody>();
  EXPECT_FALSE(rb.is_kinematic());
  EXPECT_NEAR(rb.velocity().y, 0.5f, 1e-5f) << "it rises a little";
  EXPECT_NEAR(Vec3::distance(rb.angular_velocity(), b.transform().forward() * 0.05f), 0, 1e-6f) << "and tips";
  float highest = 20, vy_at_water = 0;
  int steps = 0;
  while (!b.isWater && steps++ < 2000) {
    w.step();
    highest = std::max(highest, b.transform().position().y);
    vy_at_water = rb.velocity().y;
  }
  EXPECT_GT(highest, 20) << "up before it falls";
  ASSERT_TRUE(b.isWater) << "it fell past its piers into the water";
  EXPECT_LT(b.transform().position().y, 5);
  EXPECT_EQ(rb.drag(), 3);
  EXPECT_EQ(rb.angular_drag(), 0.5f);
  EXPECT_LT(vy_at_water, -15) << "falling fast when it got there";
  w.step(5);
  EXPECT_GT(rb.velocity().y, vy_at_water * 0.9f) << "the water slows it";
  for (steps = 0; !rb.is_kinematic() && steps < 500; ++steps) w.step();
  ASSERT_TRUE(rb.is_kinematic()) << "settled";
  const Vec3 settled = b.transform().position();
  EXPECT_LT(settled.y, 2);
  w.step(300);
  EXPECT_EQ(b.transform().position(), settled) << "and stays, never removed";
  EXPECT_NE(w.scene.find("Span"), nullptr);
}

}  // namespace
