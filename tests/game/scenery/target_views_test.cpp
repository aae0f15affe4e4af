// The pictures of ships, vehicles and secondary weapons, read once per rendered frame: the wake
// that scrolls and fades, the wake marker on the sea, the ships' gun sound, the vehicles'
// shadows, the torpedo's run on the surface, the rocket's glow.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/combat/targets/target_ship.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "game/record/physics_layers.h"
#include "game/scenery/ship_view.h"
#include "game/scenery/vehicle_view.h"
#include "game/scenery/weapon_views.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// The 30 degree heading keeps the ship's axes off the world's, so a marker aligned to the world
// instead of the ship would fail the direction checks.
TEST(ShipView, TheWakeScrollsWhileItSailsAndFadesAsItSinks) {
  World w;
  TargetShip& ship = *w.instantiate("ships/destroyer", {800, 0, 0}, eng::Quat::euler(0, 30, 0)).get_component<TargetShip>();
  ShipView& view = *ship.get_component<ShipView>();
  w.step();
  w.frame(0.5f);
  // Asserted rather than expected, because both entries are indexed below.
  ASSERT_EQ(view.fadeMats().size(), 2u);
  const float foam = view.fadeMats()[0]->color().a;
  // The wake moves 0.25 of the texture per second, so half a second gives 0.125.
  EXPECT_NEAR(view.fadeMats()[0]->get_texture_offset("_MainTex").y, 0.25f * 0.5f, 1e-5f) << "scrolling";
  // The marker lies flat on the surface under the ship, trailing astern.
  const eng::Transform& marker = *view.shadow;
  EXPECT_NEAR(marker.position().y, 0, 1e-5f);
  EXPECT_NEAR(marker.position().x, ship.transform().position().x, 1e-3f);
  // The marker's forward axis is its face normal, so pointing it up lays it flat; its up axis then
  // gives the direction along the water, here astern.
  EXPECT_NEAR(Vec3::dot(marker.forward(), Vec3::up()), 1, 1e-4f);
  EXPECT_NEAR(Vec3::dot(marker.up(), -ship.transform().forward()), 1, 1e-4f);
  // Its copy of the material is its own: another destroyer's wake is untouched by this one's fading.
  TargetShip& other = *w.instantiate("ships/destroyer", {800, 0, 600}).get_component<TargetShip>();
  w.step();
  w.frame();
  ship.Explode();
  // Steps advance the sinking, and the frame after them brings the picture up to date; the
  // materials are read only after that frame.
  w.step(250);
  w.frame(0.5f);
  // Taken once the ship is already sinking, so the next half-second frame would shift it by 0.125
  // if the wake still scrolled.
  const float offset = view.fadeMats()[0]->get_texture_offset("_MainTex").y;
  EXPECT_NEAR(view.fadeMats()[0]->color().a, 0.5f * foam, 1e-3f) << "half gone 250 steps on";
  EXPECT_NEAR(other.get_component<ShipView>()->fadeMats()[0]->color().a, foam, 1e-6f);
  w.frame(0.5f);
  EXPECT_EQ(view.fadeMats()[0]->get_texture_offset("_MainTex").y, offset) << "a sunk ship's wake stops";
  // With the 250 steps before, this makes 500 since the explosion: the fade is linear, half at 250
  // and nothing at 500. The last check reads the second material, so both must fade.
  w.step(250);
  w.frame();
  EXPECT_NEAR(view.fadeMats()[1]->color().a, 0, 1e-5f);
}

TEST(ShipView, EachBroadsideIsHeard) {
  World w;
  TargetShip& ship = *w.instantiate("ships/destroyer", {800, 0, 0}).get_component<TargetShip>();
  ShipView& view = *ship.get_component<ShipView>();
  w.step();
  w.frame();
  ASSERT_TRUE(view.CAudio);
  EXPECT_FALSE(view.CAudio->is_playing());
  while (ship.broadsides == 0) w.step();
  // The loop above ends on the first step that counts a broadside; the view gets one frame to
  // notice the changed count and start the sound.
  w.frame();
  EXPECT_TRUE(view.CAudio->is_playing());
}

TEST(VehicleView, ACarsShadowLiesOnWhateverIsBelowATrainsOnItsRails) {
  struct Case {
    const char* what;
    const char* vehicle;
    Vec3 at;
    float shadow;
  } cases[] = {
      {"a car on the runway", "vehicles/truck", {-500, 0.2f, 0}, 0},
      {"a car over the sea", "vehicles/truck", {500, 6, 0}, 0},
      {"a car over a deck 12 m up", "vehicles/truck", {500, 25, 900}, 12},
      {"a car with nothing within 20 m below", "vehicles/truck", {500, 40, 0}, 20},
      {"a train", "vehicles/locomotive", {-500, 5, 0}, 0.2f},
  };
  // Each case has its own world. The shadow drops to the first surface within 20 m, or hangs 20 m
  // down if there is none: from 40 m it stays at 20. The train's is at 0.2 although it stands at
  // 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // Centred at 11.5 and 1 m thick, so its top is at 12, the height the deck case expects.
    eng::test::static_box(w.scene, {500, 11.5f, 900}, {40, 1, 40}, Layers::Ground, "Deck");
    GroundVehicle& v = *w.instantiate(c.vehicle, c.at).get_component<GroundVehicle>();
    v.get_component<eng::Rigidbody>()->set_use_gravity(false);
    v.speed = 0;
    VehicleView& view = *v.get_component<VehicleView>();
    // Called directly, with no step or frame before it, so the height belongs to exactly the
    // position in the table.
    view.PlaceShadow();
    const eng::Transform& s = *view.shadow;
    EXPECT_NEAR(s.position().y, c.shadow, 0.05f);
    EXPECT_NEAR(Vec3::dot(s.forward(), Vec3::up()), 1, 1e-4f) << "flat";
    EXPECT_NEAR(Vec3::dot(s.up(), v.transform().forward()), 1, 1e-4f) << "along the vehicle";
  }
}

TEST(WeaponViews, ATorpedosRunShowsOnTheSurfaceOnceItIsInTheSea) {
  World w;
  Torpedo& t = *w.instantiate("weapons/torpedo", {800, 20, 0}, eng::Quat::euler(0, 40, 0)).get_component<Torpedo>();
  TorpedoView& view = *t.get_component<TorpedoView>();
  w.step();
  w.frame();
  EXPECT_FALSE(view.shadow->game_object().active_self()) << "in the air: no mark";
  while (!t.inWater) w.step();
  // Lets the torpedo run on below the surface, so that the mark's height and the torpedo's own
  // differ.
  w.step(20);
  w.frame();
  const eng::Transform& mark = *view.shadow;
  EXPECT_TRUE(mark.game_object().active_self());
  // Compared exactly: the mark is set on the sea plane and does not take the torpedo's depth.
  EXPECT_EQ(mark.position().y, 0);
  // The torpedo may be pitched while the mark stays level, so only the horizontal part of its
  // heading counts; normalizing makes the dot product a plain cosine.
  Vec3 heading = t.transform().forward();
  heading.y = 0;
  EXPECT_NEAR(Vec3::dot(mark.forward(), heading.normalized()), 1, 1e-4f);
}

TEST(WeaponViews, ARocketsGlowFacesTheCamera) {
  World w;
  eng::GameObject& eye = w.scene.create_object("Eye");
  eye.add_component<eng::Camera>();
  // Above and to one side of the rocket, so a glow that merely kept the rocket's own orientation
  // would not pass.
  eye.transform().set_position({-300, 120, 40});
  Rocket& r = *w.instantiate("weapons/rocket", {-300, 100, 0}).get_component<Rocket>();
  w.frame();
  const eng::Transform& glow = *r.get_component<RocketView>()->flare;
  // Measured from the glow's own position, which need not be the rocket's origin.
  EXPECT_NEAR(Vec3::dot(glow.forward(), (eye.transform().position() - glow.position()).normalized()), 1, 1e-4f);
}

}  // namespace
