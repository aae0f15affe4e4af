// The test aircraft, weapons and effects load, and have the shape aircraft templates follow.
#include <gtest/gtest.h>

#include "game/combat/weapons/anti_air.h"
#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"

using namespace flight_test;

namespace {

TEST(Templates, AllLoadWithoutErrors) {
  // Starts from a clean world, as no World is built in this test to do it.
  reset_world();
  for (const char* name : {"planes/test/fighter", "planes/test/seaplane", "weapons/bullet", "weapons/rocket",
                           "weapons/bomb", "weapons/torpedo", "effects/impact", "effects/water_splash",
                           "effects/smoke", "effects/explosion", "effects/tire_smoke", "effects/flak_burst",
                           "targets/flak_gun"}) {
    // A new list for each template keeps one template's errors from being reported under the next.
    // Neither check ends the test, so a single run reports every template that is broken.
    std::vector<eng::ContentError> errors;
    EXPECT_NE(assets().load_template(name, &errors), nullptr) << name;
    for (const auto& e : errors) ADD_FAILURE() << e.to_string();
  }
}

TEST(Templates, TheFighterFollowsTheAircraftShape) {
  World w;
  Airplane& a = w.spawn("planes/test/fighter", {0, 300, 0});
  // The three values are the steps of the five-step cycle at which the guns fire, one for each
  // entry in Gun. The firing pattern in the weapon tests depends on them.
  EXPECT_EQ(a.gunCount, (std::vector<int>{0, 2, 4}));
  ASSERT_EQ(a.Gun.size(), 3u);
  ASSERT_EQ(a.collisions.size(), 3u);
  for (auto& c : a.collisions) {
    // Stops the test before an empty reference is followed on the next line. The wheel colliders
    // below are guarded in the same way.
    ASSERT_TRUE(c);
    EXPECT_EQ(&c->game_object(), &a.game_object()) << "hulls sit on the aircraft's own object";
  }
  EXPECT_EQ(a.game_object().layer(), Layers::Hull);
  ASSERT_EQ(a.wCollider.size(), 3u);
  ASSERT_EQ(a.wheel.size(), 3u);
  for (auto& wc : a.wCollider) {
    ASSERT_TRUE(wc);
    // Wheels start on the retracted layer; it is lowering the player's gear that moves them to the
    // extended one.
    EXPECT_EQ(wc->game_object().layer(), Layers::RetractedWheels);
    EXPECT_EQ(wc->transform().parent(), &a.transform());
  }
  ASSERT_TRUE(a.anim);
  EXPECT_NE(a.anim->find("Takeoff"), nullptr);
  EXPECT_NE(a.anim->find("Land"), nullptr);
  EXPECT_LE(a.anim->find("Land")->length(), 2.0f);
  EXPECT_TRUE(a.Hook && view_of(a).shadow && a.bullet && a.bomb && a.rocket && a.torpedo);
}

TEST(Templates, TheSeaplaneFloatsAndCarriesAGunner) {
  World w;
  Airplane& a = w.spawn("planes/test/seaplane", {0, 300, 0});
  EXPECT_TRUE(a.isSeaplane);
  EXPECT_EQ(a.floats.size(), 4u);
  // With no wheel colliders, the seaplane has only its four floats to rest on, so code that
  // handles wheels must accept an empty list.
  EXPECT_TRUE(a.wCollider.empty());
  ASSERT_EQ(a.antiAir.size(), 1u);
  EXPECT_EQ(a.antiAir[0]->transform().parent(), &a.transform()) << "a gunner belongs to its aircraft";
}

TEST(Templates, ASeaplaneRestsOnTheSeaAndTaxis) {
  World w;
  // Placed just above its resting height, so it settles onto the water without a hard drop. After
  // 300 steps it must lie between 2.0 and 2.7 and be almost still.
  Airplane& a = w.player("planes/test/seaplane", {500, 2.6f, 0});
  a.SetGearUp();
  w.step(300);
  EXPECT_FALSE(a.isDead);
  EXPECT_NEAR(a.transform().position().y, 2.35f, 0.35f);
  EXPECT_LT(a.Body()->velocity().magnitude(), 0.5f);
  // A light throttle for 200 steps must move it forward along its own nose, while the height check
  // shows that it has not gone under.
  a.control.throttle = 0.3f;
  w.step(200);
  EXPECT_FALSE(a.isDead);
  EXPECT_GT(a.relativeSpeed.z, 3.0f);
  EXPECT_GT(a.transform().position().y, 1.0f);
}

}  // namespace
