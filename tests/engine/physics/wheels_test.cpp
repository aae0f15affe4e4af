// The raycast wheel: rest, braking, rolling, layers, steering and moving ground.
#include <gtest/gtest.h>

#include <cmath>

#include "support/physics_scenes.h"

using namespace eng;
using eng::test::step;

namespace {

class Wheels : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_physics();
    // Layer 2 is where retracted wheels go: it touches nothing.
    for (int l = 0; l < kPhysicsLayerCount; ++l) PhysicsSettings::global().set_layer_collision(2, l, false);
  }
  void TearDown() override { PhysicsSettings::global().reset(); }
  Scene scene;
};

bool all_grounded(const test::Cart& c) {
  for (WheelCollider* w : c.wheels)
    if (!w->is_grounded()) return false;
  return true;
}

void set_torques(const test::Cart& c, float motor, float brake) {
  for (WheelCollider* w : c.wheels) {
    w->set_motor_torque(motor);
    w->set_brake_torque(brake);
  }
}

TEST_F(Wheels, ACartSettlesOnItsSuspensionWithoutJitter) {
  test::ground(scene);
  test::Cart c = test::cart(scene, {0, 0.8f, 0});
  step(scene, 150);
  ASSERT_TRUE(all_grounded(c));
  Vec3 rest = c.body->position();
  float worst = 0;
  for (int i = 0; i < 100; ++i) {
    step(scene);
    worst = std::fmax(worst, (c.body->position() - rest).magnitude());
  }
  EXPECT_LT(worst, 1e-4f);
  EXPECT_LT(c.body->velocity().magnitude(), 1e-3f);
  EXPECT_LT(c.body->angular_velocity().magnitude(), 1e-3f);
  // Weight shared by the springs: compression = target * travel + m g / (4 k).
  const float expected = 0.5f * 0.3f + 1000.0f * 9.81f / (4.0f * 35000.0f);
  WheelHit hit;
  for (WheelCollider* w : c.wheels) {
    EXPECT_NEAR(w->compression(), expected, 0.005f);
    ASSERT_TRUE(w->get_ground_hit(hit));
    EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 50.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.collider->game_object().name, "Ground");
    Vec3 pos;
    Quat rot;
    w->get_world_pose(pos, rot);
    EXPECT_NEAR(pos.y, 0.4f, 1e-3f);  // the wheel stands on the ground at its radius
  }
  // The box itself never touched the ground.
  EXPECT_GT(c.body->position().y - 0.25f, 0.1f);
}

TEST_F(Wheels, BrakesStopARollingCartAndHoldIt) {
  test::ground(scene);
  test::Cart c = test::cart(scene, {0, 0.7f, 0});
  step(scene, 100);
  c.body->set_velocity({0, 0, 10});
  set_torques(c, 0, 3000);
  int steps_to_stop = -1;
  for (int i = 0; i < 200; ++i) {
    step(scene);
    if (steps_to_stop < 0 && c.body->velocity().magnitude() < 0.01f) steps_to_stop = i;
  }
  ASSERT_GE(steps_to_stop, 0);
  // Grip-limited: about 1 g of deceleration.
  EXPECT_NEAR(static_cast<float>(steps_to_stop) * kFixedDeltaTime, 10.0f / 9.81f, 0.25f);
  Vec3 held = c.body->position();
  step(scene, 100);
  EXPECT_LT((c.body->position() - held).magnitude(), 1e-3f);
  EXPECT_LT(c.body->velocity().magnitude(), 1e-3f);
  for (WheelCollider* w : c.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
}

TEST_F(Wheels, AFreeWheelingCartRollsOnWithLittleLoss) {
  test::ground(scene);
  test::Cart c = test::cart(scene, {0, 0.7f, 0});
  c.body->set_drag(0);
  step(scene, 100);
  c.body->set_velocity({0, 0, 10});
  for (int i = 0; i < 250; ++i) {
    set_torques(c, 0.1f, 0);  // what the aircraft sets every step with its gear down
    step(scene);
  }
  EXPECT_GT(c.body->velocity().z, 9.9f);
  EXPECT_LT(std::fabs(c.body->velocity().x), 0.01f);
  EXPECT_TRUE(all_grounded(c));
  // Rolling, not sliding: the wheels turn at v / r.
  EXPECT_NEAR(c.wheels[0]->rpm(), c.body->velocity().z / 0.4f * 60.0f / (2.0f * kPi), 1.0f);
  WheelHit hit;
  ASSERT_TRUE(c.wheels[0]->get_ground_hit(hit));
  EXPECT_NEAR(hit.forward_slip, 0.0f, 0.01f);
}

TEST_F(Wheels, WheelsOnALayerThatTouchesNothingLoseTheGround) {
  test::ground(scene);
  test::Cart c = test::cart(scene, {0, 0.7f, 0});
  step(scene, 50);
  ASSERT_TRUE(all_grounded(c));
  for (WheelCollider* w : c.wheels) w->game_object().set_layer(2);  // retract
  step(scene);
  for (WheelCollider* w : c.wheels) {
    EXPECT_FALSE(w->is_grounded());
    WheelHit hit;
    EXPECT_FALSE(w->get_ground_hit(hit));
  }
  step(scene, 100);
  EXPECT_NEAR(c.body->position().y, 0.25f, 0.05f);  // down on the hull
  for (WheelCollider* w : c.wheels) w->game_object().set_layer(10);  // extend
  step(scene, 100);
  EXPECT_TRUE(all_grounded(c));
  EXPECT_GT(c.body->position().y, 0.4f);
}

TEST_F(Wheels, SteeringTurnsTheCartTowardThePositiveAngle) {
  test::ground(scene);
  test::Cart c = test::cart(scene, {0, 0.7f, 0});
  step(scene, 50);
  c.body->set_velocity({0, 0, 8});
  for (int i = 0; i < 100; ++i) {
    c.wheels[0]->set_steer_angle(15);
    c.wheels[1]->set_steer_angle(15);
    step(scene);
  }
  EXPECT_GT(c.body->position().x, 1.0f);  // a right turn in our left-handed frame
  EXPECT_GT(c.body->transform().forward().x, 0.2f);
  Vec3 pos;
  Quat rot;
  c.wheels[0]->get_world_pose(pos, rot);
  // The axle turned by the steer angle (the spin turns the wheel about that axle only).
  const Transform& t = c.body->transform();
  EXPECT_NEAR(Vec3::signed_angle(t.right(), rot * Vec3::right(), t.up()), 15.0f, 0.1f);
}

TEST_F(Wheels, MovingGroundCarriesAParkedCartAndTakesTheReaction) {
  // A kinematic deck moving at 2 m/s carries a braked cart along.
  GameObject& deck = scene.create_object("Deck");
  deck.set_layer(9);
  auto* deck_body = deck.add_component<Rigidbody>();
  deck_body->set_is_kinematic(true);
  deck.add_component<BoxCollider>()->set_size({40, 1, 200});
  deck.transform().set_position({0, -0.5f, 0});
  test::Cart c = test::cart(scene, {0, 0.7f, 0});
  set_torques(c, 0, 3000);
  for (int i = 1; i <= 200; ++i) {
    deck_body->move_position({0, -0.5f, 0.04f * static_cast<float>(i)});
    step(scene);
  }
  EXPECT_NEAR(c.body->velocity().z, 2.0f, 0.02f);
  EXPECT_NEAR(c.body->position().z - deck.transform().position().z, 0.0f, 0.5f);

  // A dynamic platform on ice is pushed back while the cart drives forward on it.
  Scene other;
  BoxCollider& ice = test::ground(other, -1.0f);
  ice.set_dynamic_friction(0);
  Rigidbody& raft = test::box_body(other, {0, -0.5f, 0}, {10, 1, 30}, 2000, "Raft");
  raft.game_object().set_layer(9);
  raft.game_object().get_component<Collider>()->set_dynamic_friction(0);
  test::Cart d = test::cart(other, {0, 0.7f, 0});
  step(other, 50);
  for (int i = 0; i < 50; ++i) {
    set_torques(d, 400, 0);
    step(other);
  }
  EXPECT_GT(d.body->velocity().z, 0.5f);
  EXPECT_LT(raft.velocity().z, -0.2f);
  // Momentum is shared out: what the cart gained the raft lost.
  EXPECT_NEAR(d.body->velocity().z * 1000.0f + raft.velocity().z * 2000.0f, 0.0f, 60.0f);
}

TEST_F(Wheels, AWheelWithoutABodyOrInTheAirSpinsFreely) {
  GameObject& go = scene.create_object("Loose");
  go.transform().set_position({0, 10, 0});
  auto* w = go.add_component<WheelCollider>();
  w->set_motor_torque(2);
  step(scene, 10);
  EXPECT_FALSE(w->is_grounded());
  EXPECT_EQ(w->attached_rigidbody(), nullptr);
  EXPECT_GT(w->rpm(), 0.0f);
  Vec3 pos;
  Quat rot;
  w->get_world_pose(pos, rot);
  EXPECT_NEAR(pos.y, 10.0f - 0.3f, 1e-5f);  // fully extended
}

TEST_F(Wheels, AWheelTurnedPastTheHorizonNeverPushesItsBodyIntoTheGround) {
  // A tumbling cart can end with a wheel's mount under the surface; its ray then meets the
  // ground from below. Seen as contact, the spring would drive the body down through the ground.
  test::terrain(scene, {0, 0, 0}, 33, 200, [](float, float) { return 0.0f; });
  GameObject& body = scene.create_object("Upside down");
  body.transform().set_position({0, -0.5f, 0});
  auto* rb = body.add_component<Rigidbody>();
  rb->set_mass(100);
  rb->set_use_gravity(false);
  GameObject& wheel_object = scene.create_object("Wheel", &body.transform());
  wheel_object.set_layer(10);
  wheel_object.transform().set_local_rotation(Quat::euler(0, 0, 180));  // its up is world down
  auto* wheel = wheel_object.add_component<WheelCollider>();
  wheel->set_radius(0.4f);
  wheel->set_suspension_distance(0.3f);
  step(scene, 20);
  EXPECT_FALSE(wheel->is_grounded());
  EXPECT_LT(rb->velocity().magnitude(), 1e-4f);
}

}  // namespace
