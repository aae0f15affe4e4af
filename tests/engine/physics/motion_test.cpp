// Forces, drag, mass properties, kinematic moves, teleports and the world's own integration of
// collider-less bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "support/physics_scenes.h"

using namespace eng;
using eng::test::step;

namespace {

// Drives small scenes of one or two bodies and compares their motion with values worked out by
// hand. A test builds a body, sets a velocity or queues a push, advances the scene with step() or
// only refreshes the physics side with world().sync(), then reads the body, its transform or the
// world's counters. Bodies with a collider are simulated by Bullet, those without one are
// integrated by the world itself, and several tests hold both to the same formulas. Gravity sits
// in global settings shared between tests, so the fixture resets them around each one.
constexpr float h = kFixedDeltaTime;

// Gravity is zero by default here, so a velocity comes only from what the test applied. A test
// that needs a fall calls reset() on the settings again, which brings back 9.81 downwards.
class Motion : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_physics();
    PhysicsSettings::global().set_gravity(Vec3::zero());
  }
  void TearDown() override { PhysicsSettings::global().reset(); }
  PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }
  Scene scene;
};

// The tolerance is absolute and holds for each component by itself, not for the length of the
// difference.
void expect_near(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Angular drag is off so that spins match torque over inertia exactly. Each box starts at the same
// place: a test that makes two in one scene must move one before the first step, or they overlap
// and push each other apart.
Rigidbody& free_box(Scene& s, float mass) {
  Rigidbody& rb = test::box_body(s, {0, 10, 0}, {1, 1, 1}, mass);
  rb.set_angular_drag(0.0f);
  return rb;
}

TEST_F(Motion, FallingBoxComesToRestOnTheGround) {
  PhysicsSettings::global().reset();
  test::ground(scene);
  Rigidbody& rb = test::box_body(scene, {0, 2, 0}, {1, 1, 1}, 10);
  // 150 steps are 3 s. The 1.5 m drop takes about 0.55 s, and the rest is time to settle.
  step(scene, 150);
  EXPECT_NEAR(rb.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(rb.velocity().magnitude(), 0.05f);
}

// One step of each push on bodies of very different mass.
struct PushCase {
  ForceMode mode;
  float mass;
  Vec3 push;
  Vec3 expected;  // velocity after one step
};

class Pushes : public Motion, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, GiveTheVelocityTheirModePromises) {
  const PushCase& c = GetParam();
  Rigidbody& rb = free_box(scene, c.mass);
  rb.add_force(c.push, c.mode);
  step(scene);
  // The tolerance grows with the expected speed but never falls below 1e-5: an expected 5 m/s
  // allows 5e-5, while 0.01 m/s still allows 1e-5.
  expect_near(rb.velocity(), c.expected, 1e-5f * std::fmax(1.0f, c.expected.magnitude()));
}

// Each mode gets the same push at 1 kg and 1000 kg. The first two modes must ignore the mass, the
// last two divide by it; Acceleration and Force also scale with the step. With h = 0.02 s, 100 N
// gives 2 m/s to 1 kg and 0.002 m/s to 1000 kg.
INSTANTIATE_TEST_SUITE_P(
    ModesAndMasses, Pushes,
    ::testing::Values(PushCase{ForceMode::VelocityChange, 1, {0, 0, 5}, {0, 0, 5}},
                      PushCase{ForceMode::VelocityChange, 1000, {0, 0, 5}, {0, 0, 5}},
                      PushCase{ForceMode::Acceleration, 1, {0, 3, 0}, {0, 3 * h, 0}},
                      PushCase{ForceMode::Acceleration, 1000, {0, 3, 0}, {0, 3 * h, 0}},
                      PushCase{ForceMode::Force, 1, {100, 0, 0}, {100 * h, 0, 0}},
                      PushCase{ForceMode::Force, 1000, {100, 0, 0}, {100 * h / 1000, 0, 0}},
                      PushCase{ForceMode::Impulse, 1, {0, 0, 10}, {0, 0, 10}},
                      PushCase{ForceMode::Impulse, 1000, {0, 0, 10}, {0, 0, 0.01f}}));

TEST_F(Motion, ForceOfMassTimesAccelerationMatchesAccelerationOverManySteps) {
  Rigidbody& a = free_box(scene, 250);
  Rigidbody& f = free_box(scene, 250);
  f.transform().set_position({5, 10, 0});
  // A push lasts for one step, so it is added anew each time: 50 steps of 0.02 s at 2 m/s^2 make 2
  // m/s. If old pushes stayed queued, the speed would overshoot.
  for (int i = 0; i < 50; ++i) {
    a.add_force({0, 0, 2}, ForceMode::Acceleration);
    f.add_force({0, 0, 2 * 250}, ForceMode::Force);
    step(scene);
  }
  EXPECT_NEAR(a.velocity().z, 2.0f, 1e-4f);
  EXPECT_NEAR(f.velocity().z, a.velocity().z, 1e-4f);
  EXPECT_NEAR(f.position().z, a.position().z, 1e-4f);
}

TEST_F(Motion, RelativePushesUseTheBodysOwnAxes) {
  Rigidbody& rb = free_box(scene, 3);
  rb.transform().set_rotation(Quat::euler(0, 90, 0));  // own forward is world +x
  rb.add_relative_force({0, 0, 4}, ForceMode::VelocityChange);
  step(scene);
  expect_near(rb.velocity(), {4, 0, 0}, 1e-5f);
}

TEST_F(Motion, TorqueTurnsAKnownInertiaByTorqueOverInertia) {
  // A 1 m cube of 6 kg has I = 6 * (1 + 1) / 12 = 1 kg m^2 about every axis; a 2 x 1 x 1 box of
  // 12 kg has I_x = 12 * (1 + 1) / 12 = 2 and I_y = I_z = 12 * (4 + 1) / 12 = 5 kg m^2.
  Rigidbody& cube = free_box(scene, 6);
  Rigidbody& bar = test::box_body(scene, {5, 10, 0}, {2, 1, 1}, 12);
  bar.set_angular_drag(0.0f);
  // An empty step brings both boxes into the simulation before their tensors are read.
  step(scene);
  expect_near(cube.inertia_tensor(), {1, 1, 1}, 1e-5f);
  expect_near(bar.inertia_tensor(), {2, 5, 5}, 1e-4f);
  // The default mode is a continuous torque, hence the factor h below: 2 * 0.02 / 1 = 0.04 rad/s
  // for the cube and 0.04 / 5 = 0.008 for the bar.
  cube.add_torque({0, 2, 0});
  bar.add_torque({0, 2, 0});
  step(scene);
  EXPECT_NEAR(cube.angular_velocity().y, 2.0f * h / 1.0f, 1e-6f);
  EXPECT_NEAR(bar.angular_velocity().y, 2.0f * h / 5.0f, 1e-6f);
  // An override replaces the computed tensor.
  cube.set_inertia_tensor({4, 4, 4});
  cube.set_angular_velocity(Vec3::zero());
  // An impulse has no factor h: 8 / 4 = 2 rad/s. The spin was cleared first so that only this push
  // counts.
  cube.add_torque({0, 0, 8}, ForceMode::Impulse);
  step(scene);
  EXPECT_NEAR(cube.angular_velocity().z, 2.0f, 1e-5f);
}

TEST_F(Motion, CompoundInertiaUsesTheParallelAxisRule) {
  // Two unit cubes of 1 kg each at x = -1 and x = +1.
  GameObject& go = scene.create_object("Pair");
  go.transform().set_position({0, 10, 0});
  auto* rb = go.add_component<Rigidbody>();
  // The mass belongs to the body and is shared between the two equal cubes, 1 kg each.
  rb->set_mass(2);
  for (float x : {-1.0f, 1.0f}) {
    GameObject& part = scene.create_object("Cube", &go.transform());
    part.transform().set_local_position({x, 0, 0});
    part.add_component<BoxCollider>();
  }
  world().sync();
  expect_near(rb->center_of_mass(), Vec3::zero(), 1e-6f);
  Vec3 i = rb->inertia_tensor();
  // About x: 2 * 1/6; about y and z: 2 * (1/6 + 1).
  Vec3 sorted{std::fmin(i.x, std::fmin(i.y, i.z)), 0, std::fmax(i.x, std::fmax(i.y, i.z))};
  EXPECT_NEAR(sorted.x, 2.0f / 6.0f, 1e-4f);
  EXPECT_NEAR(sorted.z, 2.0f * (1.0f / 6.0f + 1.0f), 1e-4f);
}

TEST_F(Motion, SpinIsLimitedToTheMaximumAngularVelocity) {
  Rigidbody& rb = free_box(scene, 1);
  EXPECT_FLOAT_EQ(rb.max_angular_velocity(), 7.0f);
  rb.add_torque({0, 50, 0}, ForceMode::VelocityChange);
  step(scene);
  EXPECT_NEAR(rb.angular_velocity().magnitude(), 7.0f, 1e-4f);
  rb.set_max_angular_velocity(20.0f);
  // This comes on top of the 7 rad/s already there, so the request is about 57 and the new limit
  // cuts it to 20.
  rb.add_torque({0, 50, 0}, ForceMode::VelocityChange);
  step(scene);
  EXPECT_NEAR(rb.angular_velocity().magnitude(), 20.0f, 1e-3f);
}

// Drag follows v <- v * max(0, 1 - D h) each step, for simulated and integrated bodies alike.
struct DragCase {
  bool with_collider;
  float drag;
  int steps;
};

class Drag : public Motion, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, FollowsTheDocumentedFormula) {
  const DragCase& c = GetParam();
  // Both kinds of body start at the same place and then get the same drag and velocity, so one
  // expected path serves for both.
  Rigidbody& rb = c.with_collider ? free_box(scene, 2) : test::projectile(scene, {0, 10, 0}, {});
  rb.set_drag(c.drag);
  rb.set_velocity({10, 0, -4});
  float vx = 10, vz = -4, x = 0;
  for (int i = 0; i < c.steps; ++i) {
    step(scene);
    vx *= drag_factor(c.drag);
    vz *= drag_factor(c.drag);
    // The position moves with the velocity after drag, not before. With drag 0.5 the factor is
    // 0.99, so the first step goes 9.9 * 0.02 = 0.198 m. Swapping the order would give 0.2 m and
    // drift from the body's path.
    x += vx * h;
  }
  EXPECT_FLOAT_EQ(rb.velocity().x, vx);
  EXPECT_FLOAT_EQ(rb.velocity().z, vz);
  EXPECT_NEAR(rb.position().x, x, 1e-4f);
}

// A drag of 60 makes 1 - 60 * 0.02 = -0.2, which must clamp to 0: the body stops in one step
// instead of turning back.
INSTANTIATE_TEST_SUITE_P(BodiesAndRates, Drag,
                         ::testing::Values(DragCase{true, 0.5f, 50}, DragCase{false, 0.5f, 50},
                                           DragCase{true, 10.0f, 20}, DragCase{false, 0.0f, 10},
                                           DragCase{true, 60.0f, 1}, DragCase{false, 60.0f, 1}));

TEST_F(Motion, DragFactorClampsAtZero) {
  EXPECT_FLOAT_EQ(drag_factor(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(drag_factor(10.0f), 0.8f);
  EXPECT_FLOAT_EQ(drag_factor(50.0f), 0.0f);
  EXPECT_FLOAT_EQ(drag_factor(500.0f), 0.0f);
}

TEST_F(Motion, CentreOfMassChangeLeavesObjectAndCollidersPutAndKeepsPointVelocities) {
  Rigidbody& rb = test::compound_body(scene, {3, 10, -2}, 3, 500);
  rb.set_angular_drag(0.0f);
  rb.transform().set_rotation(Quat::euler(0, 30, 10));
  rb.set_angular_velocity({0, 1, 0});
  rb.set_velocity({0, 0, 20});
  world().sync();
  std::vector<BoxCollider*> parts = rb.game_object().get_components_in_children<BoxCollider>();
  ASSERT_EQ(parts.size(), 3u);
  std::vector<Bounds> before;
  for (BoxCollider* p : parts) before.push_back(p->bounds());
  // The probe lies away from the centre of mass, so its velocity mixes the linear part with the
  // spin and shows an error in either.
  Vec3 probe = rb.transform().transform_point({2, 0, 1});
  Vec3 probe_velocity = rb.get_point_velocity(probe);
  Vec3 position = rb.position();

  // Velocity is held at the centre of mass. When that point shifts on a spinning body, the linear
  // part must change by spin x shift, or the probe's velocity would jump. Position means the
  // object's origin and must not follow the centre.
  rb.set_center_of_mass({1.5f, 0.2f, 0});
  world().sync();
  expect_near(rb.center_of_mass(), {1.5f, 0.2f, 0}, 1e-6f);
  expect_near(rb.position(), position, 1e-5f);
  expect_near(rb.world_center_of_mass(), rb.transform().transform_point({1.5f, 0.2f, 0}), 1e-4f);
  for (size_t i = 0; i < parts.size(); ++i) {
    expect_near(parts[i]->bounds().min, before[i].min, 1e-4f);
    expect_near(parts[i]->bounds().max, before[i].max, 1e-4f);
  }
  expect_near(rb.get_point_velocity(probe), probe_velocity, 1e-4f);
  // Going back to the automatic centre works the same way.
  rb.reset_center_of_mass();
  world().sync();
  expect_near(rb.get_point_velocity(probe), probe_velocity, 1e-4f);
  for (size_t i = 0; i < parts.size(); ++i) expect_near(parts[i]->bounds().min, before[i].min, 1e-4f);
}

TEST_F(Motion, KinematicBodyReachesItsTargetAndReportsTheVelocity) {
  GameObject& go = scene.create_object("Deck");
  auto* rb = go.add_component<Rigidbody>();
  rb->set_is_kinematic(true);
  go.add_component<BoxCollider>()->set_size({10, 1, 10});
  step(scene);
  // 0.1 m in one step of 0.02 s is reported as 5 m/s.
  rb->move_position({0.1f, 0, 0});
  step(scene);
  expect_near(rb->position(), {0.1f, 0, 0}, 1e-6f);
  expect_near(go.transform().position(), {0.1f, 0, 0}, 1e-6f);
  expect_near(rb->velocity(), {5, 0, 0}, 1e-3f);
  rb->add_force({0, 1000, 0}, ForceMode::VelocityChange);  // ignored
  // With no new target the body stays put and its reported velocity drops back to zero, so a
  // single move does not leave a lasting speed.
  step(scene);
  expect_near(rb->position(), {0.1f, 0, 0}, 1e-6f);
  expect_near(rb->velocity(), Vec3::zero(), 1e-4f);
}

TEST_F(Motion, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody& rb = free_box(scene, 5);
  rb.set_velocity({1, 0, 0});
  step(scene);
  rb.transform().set_position({100, 50, 0});
  EXPECT_EQ(rb.position(), Vec3(100, 50, 0));  // seen at once
  // The jump must not count as motion: the body goes on from x = 100 at its old 1 m/s and reaches
  // 100.02.
  step(scene);
  expect_near(rb.position(), {100 + h, 50, 0}, 1e-4f);
  expect_near(rb.velocity(), {1, 0, 0}, 1e-6f);
  // A ray finds it where it was put, before any step.
  rb.transform().set_position({-40, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({-40, 20, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, &rb);
}

TEST_F(Motion, BodiesWithoutCollidersStayOutOfBulletAndFly) {
  PhysicsSettings::global().reset();
  Rigidbody& shot = test::projectile(scene, {0, 100, 0}, {0, 0, 1000});
  Rigidbody& shell = test::projectile(scene, {0, 100, 0}, {0, 0, 100}, true);
  world().sync();
  EXPECT_EQ(world().stats().simulated_bodies, 0u);
  EXPECT_EQ(world().stats().integrated_bodies, 2u);
  float vy = 0, y = 100;
  for (int i = 0; i < 31; ++i) {
    step(scene);
    // Velocity is updated before position, as the world does it: after the first step vy is
    // -0.1962 and y is 99.996. Only the shell falls; the shot is expected to stay at y = 100 under
    // the same gravity.
    vy += -9.81f * h;
    y += vy * h;
  }
  expect_near(shot.transform().position(), {0, 100, 1000 * h * 31}, 1e-2f);
  EXPECT_NEAR(shell.transform().position().y, y, 1e-3f);
  EXPECT_NEAR(shell.velocity().y, vy, 1e-5f);
  // Rays pass through them: they have nothing to hit.
  EXPECT_FALSE(world().raycast(shot.position() + Vec3{0, 5, 0}, Vec3::down(), 10));
}

TEST_F(Motion, AddingAndRemovingTheOnlyColliderMovesABodyInAndOutOfBulletKeepingItsMotion) {
  Rigidbody& rb = test::projectile(scene, {0, 10, 0}, {3, 0, 0});
  rb.set_angular_velocity({0, 2, 0});
  step(scene);
  auto* box = rb.game_object().add_component<BoxCollider>();
  step(scene);
  EXPECT_EQ(world().stats().simulated_bodies, 1u);
  expect_near(rb.velocity(), {3, 0, 0}, 1e-5f);
  // Two steps have passed since the spin was set, one integrated and one simulated, so angular
  // drag applies twice. Both paths must use the same factor.
  EXPECT_NEAR(rb.angular_velocity().y, 2.0f * drag_factor(rb.angular_drag()) * drag_factor(rb.angular_drag()), 1e-4f);
  box->set_enabled(false);
  step(scene);
  EXPECT_EQ(world().stats().simulated_bodies, 0u);
  EXPECT_EQ(world().stats().integrated_bodies, 1u);
  expect_near(rb.velocity(), {3, 0, 0}, 1e-5f);
  // Three steps at 3 m/s make 0.18 m, so neither change of side loses or repeats a step.
  EXPECT_NEAR(rb.position().x, 3 * h * 3, 1e-4f);
}

TEST_F(Motion, ADisabledBodysCollidersBecomeStaticAndItsMotionIsKept) {
  Rigidbody& rb = free_box(scene, 2);
  rb.set_velocity({0, 0, 7});
  step(scene);
  rb.set_enabled(false);
  world().sync();
  EXPECT_EQ(world().stats().simulated_bodies, 0u);
  // The collider remains in the world as an obstacle although its body no longer moves.
  EXPECT_EQ(world().stats().static_colliders, 1u);
  EXPECT_EQ(rb.velocity(), Vec3(0, 0, 7));
  Vec3 at = rb.transform().position();
  step(scene, 5);
  EXPECT_EQ(rb.transform().position(), at);
  rb.set_enabled(true);
  step(scene);
  EXPECT_EQ(world().stats().simulated_bodies, 1u);
  EXPECT_NEAR(rb.transform().position().z, at.z + 7 * h, 1e-4f);
}

TEST_F(Motion, BadValuesAreRefused) {
  Rigidbody& rb = free_box(scene, 2);
  rb.set_mass(-1);
  // Comparisons with NaN are false, so a check for negative mass alone would let it through.
  rb.set_mass(std::nanf(""));
  EXPECT_EQ(rb.mass(), 2.0f);
  rb.set_velocity({std::nanf(""), 0, 0});
  rb.add_force({INFINITY, 0, 0});
  step(scene);
  EXPECT_EQ(rb.velocity(), Vec3::zero());
  // A negative drag would speed the body up: -3 gives a factor of 1.06 each step.
  rb.set_drag(-3);
  EXPECT_EQ(rb.drag(), 0.0f);
}

}  // namespace
