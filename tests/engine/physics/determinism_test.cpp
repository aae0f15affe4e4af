// The same scene built in the same order and stepped with the same inputs repeats bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "support/physics_scenes.h"

using namespace eng;

namespace {

// Scripted input: pushes, torques and wheel commands that change over time.
class Script : public Behaviour {
 public:
  // Borrowed pointers. The lists, the cart and the mover must be filled in before the first step,
  // since fixed_update uses them without checks.
  std::vector<Rigidbody*> bodies;
  test::Cart cart;
  Rigidbody* mover = nullptr;
  int tick = 0;
  void fixed_update() override {
    ++tick;
    for (size_t i = 0; i < bodies.size(); ++i) {
      // Neighbouring bodies are one radian apart in phase, so they are not all pushed the same way
      // at once.
      float phase = static_cast<float>(tick) * 0.05f + static_cast<float>(i);
      bodies[i]->add_relative_force({0, 0, 3.0f * std::sin(phase)}, ForceMode::VelocityChange);
      bodies[i]->add_torque({0, 200.0f * std::cos(phase), 0});
    }
    for (WheelCollider* w : cart.wheels) {
      // Over 300 ticks the cart drives until tick 149, coasts from 150 to 250 and brakes from 251
      // on.
      w->set_motor_torque(tick < 150 ? 300.0f : 0.0f);
      w->set_brake_torque(tick > 250 ? 2000.0f : 0.0f);
    }
    cart.wheels[0]->set_steer_angle(10.0f * std::sin(static_cast<float>(tick) * 0.02f));
    cart.wheels[1]->set_steer_angle(10.0f * std::sin(static_cast<float>(tick) * 0.02f));
    // The target depends on the tick alone, not on the current position, so it reaches x = 15 at
    // tick 300 whatever happened on the way.
    mover->move_position({static_cast<float>(tick) * 0.05f, 1.0f, 30.0f});
  }
};

// Builds everything from nothing, steps it 300 times and folds the final state into one number.
// Creation order is part of the input, so reordering the setup may change the result, but both
// runs change alike.
uint64_t run_once() {
  test::reset_physics();
  Scene scene;
  Random rng(1234);
  test::terrain(scene, {0, 0, 0}, 65, 400, [](float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); });
  BoxCollider& volume = test::static_box(scene, {0, 5, 0}, {30, 10, 30}, 0, "Volume");
  volume.set_is_trigger(true);
  auto& script = *scene.create_object("Script").add_component<Script>();
  for (int i = 0; i < 12; ++i) {
    // Braces evaluate their elements from left to right, so the three random draws have a fixed
    // order; function arguments would not guarantee that.
    Vec3 at{rng.range(-40.0f, 40.0f), rng.range(8.0f, 20.0f), rng.range(-40.0f, 40.0f)};
    Rigidbody& rb = test::compound_body(scene, at, 2 + i % 3, 200.0f + 50.0f * static_cast<float>(i));
    rb.transform().set_rotation(rng.rotation());
    rb.set_velocity(rng.inside_unit_sphere() * 5.0f);
    script.bodies.push_back(&rb);
  }
  script.cart = test::cart(scene, {10, 4, -20});
  GameObject& mover = scene.create_object("Mover");
  script.mover = mover.add_component<Rigidbody>();
  script.mover->set_is_kinematic(true);
  mover.add_component<BoxCollider>()->set_size({3, 2, 3});
  std::vector<Rigidbody*> shots;
  for (int i = 0; i < 50; ++i)
    shots.push_back(&test::projectile(scene, {0, 50, 0}, rng.on_unit_sphere() * 200.0f, true));

  test::step(scene, 300);

  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](float f) {
    // Hashing the bits is stricter than comparing values: 0.0 and -0.0 are equal as floats but
    // differ here.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
  };
  auto mix3 = [&](Vec3 v) {
    mix(v.x);
    mix(v.y);
    mix(v.z);
  };
  std::vector<Rigidbody*> all = script.bodies;
  all.push_back(script.cart.body);
  all.push_back(script.mover);
  all.insert(all.end(), shots.begin(), shots.end());
  // Goes by position in the list, never by address, since the hash depends on order and addresses
  // differ between runs.
  for (Rigidbody* rb : all) {
    mix3(rb->position());
    Quat q = rb->rotation();
    mix(q.x);
    mix(q.y);
    mix(q.z);
    mix(q.w);
    mix3(rb->velocity());
    mix3(rb->angular_velocity());
  }
  for (WheelCollider* w : script.cart.wheels) mix(w->compression());
  return hash;
}

TEST(Determinism, TheSameSceneAndInputsRepeatBitForBit) {
  uint64_t first = run_once();
  // Shift the heap so that the second run lives at other addresses.
  std::vector<std::unique_ptr<char[]>> clutter;
  // The blocks grow from 16 to 7009 bytes, about 3.5 MB in total, and stay allocated until the
  // test ends, so the second run has to allocate around them.
  for (int i = 0; i < 1000; ++i) clutter.emplace_back(new char[static_cast<size_t>(16 + i * 7)]);
  uint64_t second = run_once();
  EXPECT_EQ(first, second);
}

}  // namespace
