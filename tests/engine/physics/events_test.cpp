// Contact and trigger reports, the collision matrix in contacts, colliders changed at run time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/physics_scenes.h"

using namespace eng;
using eng::test::step;

namespace {

// Logs what the physics tells its object.
class Recorder : public Behaviour {
 public:
  // The other side's name is copied when the callback runs, so an entry can still be read after
  // that object is destroyed. The collision stays empty for trigger entries.
  struct Entry {
    std::string kind;
    std::string other;  // the other side's object (collisions) or collider's object (triggers)
    Collision collision;
    int64_t tick = 0;
  };
  std::vector<Entry> log;
  // count and first read log, not this target. After pointing it elsewhere, use count_in on the
  // other vector.
  std::vector<Entry>* out = &log;  // point elsewhere to read it after the object is gone

  int count(const std::string& kind) const { return count_in(log, kind); }
  static int count_in(const std::vector<Entry>& entries, const std::string& kind) {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind;
    return n;
  }
  // Null when nothing of that kind was logged. The pointer leads into the vector, so a callback
  // that appends may invalidate it; read it before stepping on.
  const Entry* first(const std::string& kind) const {
    for (const Entry& e : log)
      if (e.kind == kind) return &e;
    return nullptr;
  }

  void on_collision_enter(const Collision& c) override { add("enter", c); }
  void on_collision_stay(const Collision& c) override { add("stay", c); }
  void on_collision_exit(const Collision& c) override { add("exit", c); }
  void on_trigger_enter(Collider& other) override { out->push_back({"trigger_enter", other.game_object().name, {}, tick()}); }
  void on_trigger_exit(Collider& other) override { out->push_back({"trigger_exit", other.game_object().name, {}, tick()}); }

 private:
  int64_t tick() const { return scene().time().fixed_tick; }
  void add(const char* kind, const Collision& c) {
    // The other object can be missing from the report, so its name is not read without a check.
    out->push_back({kind, c.game_object ? c.game_object->name : "<gone>", c, tick()});
  }
};

class Events : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_physics(); }
  void TearDown() override { PhysicsSettings::global().reset(); }
  PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }
  // Adds the recorder to the component's own object, which lets a test listen on both sides of a
  // contact separately.
  static Recorder& listen(Component& c) { return *c.game_object().add_component<Recorder>(); }
  Scene scene;
};

TEST_F(Events, ImpactReportsTheSpeedBeforeTheSolveAndNormalsTowardTheReceiver) {
  const float height = 5.0f;  // of the ball's bottom above the ground
  BoxCollider& ground = test::ground(scene);
  Rigidbody& ball = test::sphere_body(scene, {0, 0.5f + height, 0}, 0.5f, 3);
  Recorder& ball_log = listen(ball);
  Recorder& ground_log = listen(ground);
  step(scene, 80);
  // Free fall from 5 gives sqrt(2 * 9.81 * 5) = 9.9, reached after about one second, so the 80
  // steps must cover more than that.
  const float impact = std::sqrt(2.0f * 9.81f * height);

  ASSERT_EQ(ball_log.count("enter"), 1);
  const Collision& c = ball_log.first("enter")->collision;
  EXPECT_EQ(c.game_object, &ground.game_object());
  EXPECT_EQ(c.collider, &ground);
  // The ground has a collider but no body, so the body is null while the object and collider are
  // still reported.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  Vec3 n = c.contacts[0].normal;
  EXPECT_NEAR(n.y, 1.0f, 1e-3f);
  EXPECT_EQ(c.contacts[0].this_collider, ball.game_object().get_component<Collider>());
  EXPECT_EQ(c.contacts[0].other_collider, &ground);
  EXPECT_NEAR(-Vec3::dot(c.relative_velocity, n), impact, 0.5f);
  EXPECT_NEAR(c.relative_velocity.magnitude(), impact, 0.5f);

  ASSERT_EQ(ground_log.count("enter"), 1);
  const Collision& g = ground_log.first("enter")->collision;
  EXPECT_EQ(g.rigidbody, &ball);
  EXPECT_EQ(g.game_object, &ball.game_object());
  EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
  // Both the normal and the relative velocity flip for the ground: its normal is -y and the
  // velocity, receiver minus other, is about +9.9, so the same formula gives the same positive
  // speed on both sides.
  EXPECT_NEAR(-Vec3::dot(g.relative_velocity, g.contacts[0].normal), impact, 0.5f);
  EXPECT_EQ(ground_log.first("enter")->tick, ball_log.first("enter")->tick);
}

// A diving aircraft covers metres per step: the swept motion must not hide or soften the impact.
class FastImpacts : public Events, public ::testing::WithParamInterface<float> {};

TEST_P(FastImpacts, AreReportedAtTheirSpeedAndDoNotTunnel) {
  const float speed = GetParam();
  test::ground(scene);
  Rigidbody& rb = test::compound_body(scene, {0, 3, 0}, 3, 1000);
  // The sideways share is there to show that the report holds the whole velocity before friction
  // acts, not just the part along the normal.
  rb.set_velocity({0, -speed, 0.3f * speed});
  Recorder& log = listen(rb);
  step(scene, 20);
  ASSERT_EQ(log.count("enter"), 1);
  const Collision& c = log.first("enter")->collision;
  // The allowance grows with speed: 0.02 * 40 + 1 = 1.8 for the slow case and 4 for the fast one,
  // which leaves room for the speed gravity adds.
  EXPECT_NEAR(-Vec3::dot(c.relative_velocity, c.contacts[0].normal), speed, 0.02f * speed + 1.0f);
  EXPECT_NEAR(c.relative_velocity.z, 0.3f * speed, 0.01f);
  EXPECT_GT(rb.position().y, 0.4f);  // on the ground, not through it
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastImpacts, ::testing::Values(40.0f, 150.0f));

TEST_F(Events, ACompoundLandingFlatEntersOnceAndStaysEveryStepUntilItLeaves) {
  test::ground(scene);
  Rigidbody& rb = test::compound_body(scene, {0, 1.5f, 0}, 4, 800);
  Recorder& log = listen(rb);
  step(scene, 100);
  ASSERT_EQ(log.count("enter"), 1);
  int64_t entered = log.first("enter")->tick;
  // The 100 steps carry ticks 0 to 99, and the step that enters does not also report a stay.
  // Entering at tick 30, say, leaves ticks 31 to 99, which is 69 stays.
  EXPECT_EQ(log.count("stay"), static_cast<int>(99 - entered));
  EXPECT_EQ(log.count("exit"), 0);
  // Several children and manifolds touch, but each step reports the pair once with all points.
  EXPECT_GE(log.log.back().collision.contacts.size(), 4u);
  // Lifts the body clear by its transform instead of a velocity, so the contact has to end
  // although nothing pushed the two apart.
  rb.transform().set_position({0, 30, 0});
  step(scene, 2);
  EXPECT_EQ(log.count("exit"), 1);
  EXPECT_EQ(log.log.back().kind, "exit");
}

TEST_F(Events, DestroyingOrDisablingASideEndsItsContactsAtOnce) {
  BoxCollider& ground = test::ground(scene);
  Recorder& ground_log = listen(ground);
  Rigidbody& a = test::box_body(scene, {0, 0.5f, 0}, {1, 1, 1}, 1, "A");
  Rigidbody& b = test::box_body(scene, {5, 0.5f, 0}, {1, 1, 1}, 1, "B");
  // Lives outside the object so that it can still be read once A and its recorder are gone.
  std::vector<Recorder::Entry> heard_by_a;
  listen(a).out = &heard_by_a;
  Recorder& b_log = listen(b);
  step(scene, 3);
  ASSERT_EQ(ground_log.count("enter"), 2);
  scene.destroy(&a.game_object());
  step(scene);  // the exit comes as the destroy is carried out at the end of this step
  ASSERT_EQ(ground_log.count("exit"), 1);
  EXPECT_EQ(ground_log.first("exit")->other, "A");
  EXPECT_EQ(Recorder::count_in(heard_by_a, "exit"), 0);  // a dying object hears nothing more
  b.game_object().set_active(false);
  // No step comes between: deactivating raises the exit inside the call, while the destroy above
  // waited for the end of a step.
  EXPECT_EQ(ground_log.count("exit"), 2);
  EXPECT_EQ(ground_log.log.back().other, "B");
  EXPECT_EQ(b_log.count("exit"), 0);
}

TEST_F(Events, CrossingATriggerVolumeEntersAndExitsOnceOnBothSides) {
  // The volume spans z = 15 to 25, and at 50 per second the flyer needs about half a second to get
  // past it.
  BoxCollider& volume = test::static_box(scene, {0, 0, 20}, {10, 10, 10}, 0, "Volume");
  volume.set_is_trigger(true);
  Rigidbody& rb = test::compound_body(scene, {0, 0, 0}, 3, 100, "Flyer");
  rb.set_use_gravity(false);
  rb.set_velocity({0, 0, 50});
  Recorder& body_log = listen(rb);
  Recorder& volume_log = listen(volume);
  step(scene, 40);
  // Three child colliders pass through the volume, but the body counts as one visitor and enters
  // once.
  EXPECT_EQ(body_log.count("trigger_enter"), 1);
  EXPECT_EQ(body_log.count("trigger_exit"), 1);
  EXPECT_EQ(body_log.first("trigger_enter")->other, "Volume");
  EXPECT_EQ(volume_log.count("trigger_enter"), 1);
  EXPECT_EQ(volume_log.count("trigger_exit"), 1);
  EXPECT_LT(body_log.first("trigger_enter")->tick, body_log.first("trigger_exit")->tick);
  EXPECT_EQ(body_log.count("enter"), 0);  // no collision with a trigger
  // It flew through unhindered.
  EXPECT_NEAR(rb.velocity().z, 50.0f, 1e-3f);
}

TEST_F(Events, AVolumeWithoutABodyTellsABodyThatLeavesIt) {
  // The mission area: a big static trigger that the player starts inside of.
  BoxCollider& bound = test::static_box(scene, {0, 0, 0}, {200, 200, 200}, 0, "Bound");
  bound.set_is_trigger(true);
  Rigidbody& rb = test::box_body(scene, {0, 0, 0}, {2, 1, 4}, 1000, "Player");
  rb.set_use_gravity(false);
  Recorder& log = listen(rb);
  step(scene);
  // Starting inside counts as entering, reported by the first step.
  EXPECT_EQ(log.count("trigger_enter"), 1);
  // The wall of the volume is 100 away, so at 500 per second the body is out after roughly 0.2
  // seconds, well before the steps run out.
  rb.set_velocity({0, 0, 500});
  step(scene, 30);
  ASSERT_EQ(log.count("trigger_exit"), 1);
  EXPECT_EQ(log.first("trigger_exit")->other, "Bound");
}

// Swaps hull colliders in one fixed step, as the landing gear does.
class GearSwap : public Behaviour {
 public:
  Collider* off = nullptr;
  Collider* on = nullptr;
  // A one-shot request: the next fixed step clears it and swaps once.
  bool go = false;
  void fixed_update() override {
    if (!go) return;
    go = false;
    // Both switches happen in one callback, so no simulation step sees the body without a
    // collider, even though it has none enabled between these two lines.
    off->set_enabled(false);
    on->set_enabled(true);
  }
};

TEST_F(Events, SwappingHullCollidersInsideAVolumeKeepsTheBodyInside) {
  BoxCollider& bound = test::static_box(scene, {0, 0, 0}, {200, 200, 200}, 0, "Bound");
  bound.set_is_trigger(true);
  GameObject& plane = scene.create_object("Plane");
  auto* rb = plane.add_component<Rigidbody>();
  rb->set_use_gravity(false);
  rb->set_velocity({0, 0, 10});
  auto* hull_up = plane.add_component<BoxCollider>();
  auto* hull_down = plane.add_component<BoxCollider>();
  hull_down->set_size({1, 2, 1});
  // Disabled before the first step, so at the start just one of the two hulls takes part.
  hull_down->set_enabled(false);
  auto* swap = plane.add_component<GearSwap>();
  swap->off = hull_up;
  swap->on = hull_down;
  Recorder& log = *plane.add_component<Recorder>();
  step(scene, 3);
  swap->go = true;
  step(scene, 3);
  // If the volume followed single colliders, the swap would show as a second enter and an exit.
  // The count belongs to the body, which never left.
  EXPECT_EQ(log.count("trigger_enter"), 1);
  EXPECT_EQ(log.count("trigger_exit"), 0);
  EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-4f);
}

TEST_F(Events, RemovingAnObjectInsideAVolumeRaisesTheExit) {
  BoxCollider& volume = test::static_box(scene, {0, 0, 0}, {20, 20, 20}, 0, "Volume");
  volume.set_is_trigger(true);
  Recorder& volume_log = listen(volume);
  Rigidbody& a = test::box_body(scene, {0, 0, 0}, {1, 1, 1}, 1, "A");
  // At 3 apart the unit boxes do not touch each other, so they meet nothing but the volume.
  Rigidbody& b = test::box_body(scene, {3, 0, 0}, {1, 1, 1}, 1, "B");
  a.set_use_gravity(false);
  b.set_use_gravity(false);
  Recorder& b_log = listen(b);
  step(scene);
  ASSERT_EQ(volume_log.count("trigger_enter"), 2);
  scene.destroy(&a.game_object());
  step(scene);
  // Being destroyed inside a volume counts as leaving it, and the name is still available when the
  // exit is raised.
  ASSERT_EQ(volume_log.count("trigger_exit"), 1);
  EXPECT_EQ(volume_log.first("trigger_exit")->other, "A");
  // The volume itself going away tells what was inside it.
  scene.destroy(&volume.game_object());
  step(scene);
  EXPECT_EQ(b_log.count("trigger_exit"), 1);
  EXPECT_EQ(b_log.first("trigger_exit")->other, "Volume");
}

TEST_F(Events, ClearingTheSceneRaisesNoExitsAndTheNextWorldAdoptsKeptBodies) {
  BoxCollider& volume = test::static_box(scene, {0, 0, 0}, {20, 20, 20}, 0, "Volume");
  volume.set_is_trigger(true);
  Rigidbody& kept = test::box_body(scene, {0, 0, 0}, {1, 1, 1}, 1, "Kept");
  kept.set_use_gravity(false);
  kept.set_velocity({0, 0, 2});
  Recorder& log = listen(kept);
  // Marks the body's object to outlive the clearing, which also keeps the references kept and log
  // valid afterwards.
  scene.dont_destroy_on_load(kept.game_object());
  step(scene);
  ASSERT_EQ(log.count("trigger_enter"), 1);
  scene.clear_for_load();
  // The volume is gone and the body was inside it, yet clearing a scene stays silent, unlike
  // destroying the volume by itself.
  EXPECT_EQ(log.count("trigger_exit"), 0);
  // The old world is dropped with the scene; the next call to world() creates another.
  EXPECT_EQ(scene.find_system<PhysicsWorld>(), nullptr);
  // A fresh world takes the kept body over with its motion.
  world().sync();
  EXPECT_EQ(world().stats().simulated_bodies, 1u);
  float z = kept.position().z;
  step(scene);
  // At a speed of 2 a single step moves it 2 * kFixedDeltaTime, so the velocity came over without
  // loss or doubling.
  EXPECT_NEAR(kept.position().z, z + 2 * kFixedDeltaTime, 1e-5f);
}

TEST_F(Events, TheCollisionMatrixDecidesPerChildWhatTouches) {
  // A global setting for the pair of layers; the fixture's TearDown puts it back.
  PhysicsSettings::global().set_layer_collision(3, 9, false);
  test::ground(scene);  // layer 9
  Rigidbody& ghost = test::box_body(scene, {-10, 2, 0}, {1, 1, 1}, 1, "Ghost");
  ghost.game_object().set_layer(3);
  Rigidbody& solid = test::box_body(scene, {10, 2, 0}, {1, 1, 1}, 1, "Solid");
  // A body whose wide lower child ignores the ground and whose upper child does not.
  GameObject& mixed = scene.create_object("Mixed");
  mixed.transform().set_position({0, 3, 0});
  mixed.add_component<Rigidbody>();
  GameObject& low = scene.create_object("Low", &mixed.transform());
  low.set_layer(3);
  low.transform().set_local_position({0, -1, 0});
  // The slab reaches from 1.25 to 0.75 below the body's origin. If it touched the ground, the body
  // would rest at 1.25 and not at the 0.5 set by the upper box.
  low.add_component<BoxCollider>()->set_size({4, 0.5f, 4});
  GameObject& high = scene.create_object("High", &mixed.transform());
  high.add_component<BoxCollider>()->set_size({1, 1, 1});
  step(scene, 120);
  // Nothing stops a body whose one collider is on the ignored layer, so it keeps falling.
  EXPECT_LT(ghost.position().y, -5.0f);
  EXPECT_NEAR(solid.position().y, 0.5f, 0.05f);
  // Resting on the upper child, the lower one sunk below the ground.
  EXPECT_NEAR(mixed.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Events, KinematicBodiesPushDynamicOnesAndIgnoreStaticOnes) {
  PhysicsSettings::global().set_gravity(Vec3::zero());
  BoxCollider& wall = test::static_box(scene, {6, 0, 0}, {1, 4, 4}, 0, "Wall");
  Recorder& wall_log = listen(wall);
  GameObject& pusher = scene.create_object("Pusher");
  auto* rb = pusher.add_component<Rigidbody>();
  rb->set_is_kinematic(true);
  pusher.add_component<BoxCollider>();
  Rigidbody& crate = test::box_body(scene, {1.2f, 0, 0}, {1, 1, 1}, 5, "Crate");
  for (int i = 1; i <= 20; ++i) {
    // The pusher advances 0.1 per step to x = 2. Its front face is then at 2.5 and the crate's
    // centre should be near 3, so the limit of 2.5 below allows for some overlap.
    rb->move_position({0.1f * static_cast<float>(i), 0, 0});
    step(scene);
  }
  EXPECT_GT(crate.position().x, 2.5f);
  EXPECT_GT(crate.velocity().x, 0.0f);
  for (int i = 21; i <= 80; ++i) {
    rb->move_position({0.1f * static_cast<float>(i), 0, 0});  // right through the wall
    step(scene);
  }
  // A kinematic body ends exactly where it was sent, although the wall spans x = 5.5 to 6.5 on its
  // way.
  EXPECT_NEAR(rb->position().x, 8.0f, 1e-5f);
  // The pushed crate may reach the wall and be logged there, so the check excludes the pusher's
  // name instead of demanding an empty log.
  for (const auto& e : wall_log.log) EXPECT_NE(e.other, "Pusher");
}

TEST_F(Events, MaterialsDecideSlidingAndBouncingAndChangeAtRunTime) {
  BoxCollider& floor = test::ground(scene);
  floor.set_dynamic_friction(0.0f);
  Rigidbody& slider = test::box_body(scene, {0, 0.5f, 0}, {1, 1, 1}, 10, "Slider");
  Collider& slider_box = *slider.game_object().get_component<Collider>();
  // Friction is zero on both surfaces, so the result does not hang on how the two values are
  // combined.
  slider_box.set_dynamic_friction(0.0f);
  step(scene, 5);
  slider.set_velocity({5, 0, 0});
  step(scene, 50);
  EXPECT_NEAR(slider.velocity().x, 5.0f, 0.05f);
  // A destroyed vehicle digs in.
  slider_box.set_dynamic_friction(1.0f);
  floor.set_dynamic_friction(1.0f);
  // With friction 1, the slowdown is about 9.81 per second squared, which stops a speed of 5 in
  // about half a second.
  step(scene, 100);
  EXPECT_NEAR(slider.velocity().x, 0.0f, 0.01f);

  Rigidbody& ball = test::sphere_body(scene, {20, 5.5f, 0}, 0.5f, 1, "Ball");
  ball.game_object().get_component<Collider>()->set_bounciness(1.0f);
  floor.set_bounciness(1.0f);
  float highest_after_bounce = 0;
  bool bounced = false;
  for (int i = 0; i < 150; ++i) {
    step(scene);
    // Heights count only once the ball has moved upward. Otherwise its starting height of 5.5
    // would pass the test without a bounce.
    if (ball.velocity().y > 0) bounced = true;
    if (bounced) highest_after_bounce = std::fmax(highest_after_bounce, ball.position().y);
  }
  EXPECT_GT(highest_after_bounce, 4.0f);
}

TEST_F(Events, TogglingACompoundChildRebuildsMassPropertiesAndKeepsTheMotion) {
  PhysicsSettings::global().set_gravity(Vec3::zero());
  GameObject& go = scene.create_object("Pair");
  auto* rb = go.add_component<Rigidbody>();
  rb->set_mass(4);
  rb->set_velocity({1, 2, 3});
  BoxCollider* parts[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& p = scene.create_object("Part", &go.transform());
    p.transform().set_local_position({i == 0 ? -1.0f : 1.0f, 0, 0});
    parts[i] = p.add_component<BoxCollider>();
  }
  step(scene);
  EXPECT_NEAR(rb->center_of_mass().x, 0.0f, 1e-6f);
  parts[1]->set_enabled(false);
  step(scene);
  // With the part at +1 disabled, the remaining one at -1 sets the centre alone.
  EXPECT_NEAR(rb->center_of_mass().x, -1.0f, 1e-6f);
  // The mass was set explicitly and does not shrink with the number of active parts; only its
  // distribution is worked out again.
  EXPECT_FLOAT_EQ(rb->mass(), 4.0f);
  EXPECT_EQ(rb->velocity(), Vec3(1, 2, 3));
  parts[1]->set_enabled(true);
  // Now the part at -1 is a trigger and the one at +1 is solid again, so the centre jumps to the
  // other side.
  parts[0]->set_is_trigger(true);  // triggers carry no mass
  step(scene);
  EXPECT_NEAR(rb->center_of_mass().x, 1.0f, 1e-6f);
  // Compared exactly: the body does not rotate, so moving its centre of mass must leave the
  // velocity untouched.
  EXPECT_EQ(rb->velocity(), Vec3(1, 2, 3));
}

}  // namespace
