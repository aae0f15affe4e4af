// Rockets: the motor along the rocket's own axis, the strike ray, the burst on land and sea.
#include <gtest/gtest.h>

#include "game/combat/weapons/secondary_weapons.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

Rocket& fire(World& w, Vec3 at, eng::Quat heading, Vec3 velocity) {
  Rocket* r = w.instantiate("weapons/rocket", at, heading).get_component<Rocket>();
  r->get_component<eng::Rigidbody>()->set_velocity(velocity);
  return *r;
}

bool exists(World& w, uint64_t id) {
  for (Rocket* r : w.scene.find_objects_of_type<Rocket>())
    if (r->instance_id() == id) return true;
  return false;
}

TEST(RocketFlight, ItsMotorPushesAlongItsOwnNoseAndItLives120Steps) {
  World w;
  // Nosed 30 degrees to the right of its course, high over the sea, beside a twin whose motor is
  // off: the difference is the motor's push, along where it points.
  const eng::Quat nose = eng::Quat::euler(0, 30, 0);
  Rocket& r = fire(w, {500, 1500, 0}, nose, {0, 0, 100});
  Rocket& twin = fire(w, {-500, 1500, 0}, nose, {0, 0, 100});
  twin.addForce = {};
  const uint64_t id = r.instance_id();
  w.step(10);
  const Vec3 push = r.get_component<eng::Rigidbody>()->velocity() - twin.get_component<eng::Rigidbody>()->velocity();
  EXPECT_NEAR(Vec3::dot(push.normalized(), nose * Vec3::forward()), 1, 1e-4f) << "along its own axis";
  EXPECT_NEAR(push.magnitude(), 10 * 1.5f, 0.2f) << "1.5 m/s a step, less a little drag";
  w.step(110);
  EXPECT_TRUE(exists(w, id)) << "120 steps lived";
  w.step();
  EXPECT_FALSE(exists(w, id));
}

TEST(RocketStrike, BurstsWhereItsNoseRayMeetsLandOrSeaAndHitsWhatItsSphereTouches) {
  struct Case {
    const char* what;
    float x;
    bool water;
  } cases[] = {{"over the runway", -500, false}, {"over the sea", 500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Airplane& shooter = w.computer("planes/test/fighter", {c.x, 200, -300});
    // A truck-sized target standing 5 m from where the rocket comes down.
    eng::BoxCollider& box = eng::test::static_box(w.scene, {c.x + 5, 1.5f, 0}, {2.5f, 3, 6}, 0, "Truck");
    Target& truck = *box.game_object().add_component<Target>();
    truck.type = 2;
    truck.fullblood = truck.blood = 1000;
    // Diving 45 degrees at the point beside it.
    Rocket& r = fire(w, {c.x, 60, -60}, eng::Quat::euler(45, 0, 0), Vec3{0, -1, 1}.normalized() * 150);
    r.self = &shooter;
    r.strength = 250;
    int k = 0;
    while (r.state == BurstState::Flying && k++ < 120) w.step();
    ASSERT_EQ(r.state, BurstState::Burst);
    EXPECT_NEAR(r.transform().position().y, 0, 0.05f) << "stopped at the strike point";
    EXPECT_NEAR(r.transform().position().z, 0, 1) << "30 m ahead of the nose was the surface";
    ASSERT_TRUE(r.thisExplosion);
    EXPECT_EQ(r.thisExplosion->name, c.water ? "WaterSplash" : "ImpactBurst");
    // The sphere opened in the step that found the surface.
    EXPECT_EQ(truck.blood, 750) << "the sphere's contact";
    EXPECT_EQ(r.damage.get(), &truck);
  }
}

}  // namespace
