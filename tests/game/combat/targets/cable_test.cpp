// The deck's wire: it takes a hooked aircraft's hook, follows it, lets go at rest; one wire of a
// deck takes an aircraft.
#include <gtest/gtest.h>

#include "engine/mesh/mesh_filter.h"
#include "engine/physics/colliders.h"
#include "game/combat/targets/cable.h"
#include "game/scenery/cable_view.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Both tests run over this deck: two trigger wires 10 m apart, at z = -20 and z = -10, and a
// fighter waiting clear of them. Members initialise in declaration order, so w has to stay above
// deck and plane, which are references into its scene.
struct Deck {
  World w;
  eng::GameObject& deck;
  Cable* wires[2];
  CableView* views[2];
  Airplane& plane;
  explicit Deck(bool withHook = true)
      : deck(w.scene.create_object("Deck")), plane(w.player("planes/test/fighter", {-300, 30, -60})) {
    for (int k = 0; k < 2; ++k) {
      eng::GameObject& wire = w.scene.create_object("Wire", &deck.transform());
      wire.tag = "hook";
      wire.transform().set_position({-300, 1, -20.0f + 10 * k});
      auto* box = wire.add_component<eng::BoxCollider>();
      // A trigger reports the overlap without stopping the aircraft, which has to run on through
      // the wire.
      box->set_is_trigger(true);
      box->set_size({26, 3, 2});
      wire.add_component<eng::MeshFilter>();
      wires[k] = wire.add_component<Cable>();
      views[k] = wire.add_component<CableView>();
    }
    // Cleared before the first step, so the wires start with no hook to find.
    if (!withHook) plane.Hook = nullptr;
    w.step();
  }
  // The aircraft, its gear down, runs through the first wire at 30 m/s.
  void LandThroughTheWires() {
    plane.SetGearDown();
    plane.transform().set_position({-300, 1.5f, -24});
    plane.Body()->set_velocity({0, 0, 30});
  }
};

TEST(Cable, TakesTheHookFollowsItAndLetsGoAtRest) {
  Deck d;
  ASSERT_TRUE(d.plane.Hook);
  d.LandThroughTheWires();
  int k = 0;
  while (!d.wires[0]->target && k++ < 50) d.w.step();
  ASSERT_EQ(d.wires[0]->target.get(), d.plane.Hook.get());
  EXPECT_EQ(d.wires[0]->player.get(), &d.plane);
  // The wire gets its target first; isHooked is checked only after one more step.
  d.w.step();
  ASSERT_TRUE(d.plane.isHooked);
  d.w.step(10);
  d.w.frame();
  const Vec3 hook = d.wires[0]->transform().inverse_transform_point(d.plane.Hook->position());
  // The loose 1 m allows for movement since target_pos was stored: 30 m/s is 0.6 m in a 0.02 s
  // step. The view below is held to 1e-4 because the frame has just placed it.
  EXPECT_NEAR(Vec3::distance(d.wires[0]->target_pos, hook), 0, 1.0f) << "the hook in the wire's axes, as of the step";
  EXPECT_NEAR(Vec3::distance(d.views[0]->middle(), hook), 0, 1e-4f) << "the drawn wire's middle is at the hook";
  EXPECT_GT(d.views[0]->middle().magnitude(), 0.5f) << "pulled out of its rest";
  EXPECT_EQ(d.wires[1]->target.get(), nullptr) << "one wire takes the aircraft";
  // Only a frame runs before the view is checked, while the wire drops its target in the step
  // after that.
  d.plane.isHooked = false;  // let go
  d.w.frame();
  EXPECT_EQ(d.views[0]->middle(), Vec3{}) << "at rest in the same frame";
  d.w.step();
  EXPECT_EQ(d.wires[0]->target.get(), nullptr);
}

TEST(Cable, AnAircraftThatIsNotCaughtLeavesItAtRest) {
  Deck d;
  d.LandThroughTheWires();
  // No step has run since the gear went down, so the whole pass is flown with it up.
  d.plane.SetGearUp();  // the hook is not caught with the gear up
  d.w.step(40);
  d.w.frame();
  EXPECT_FALSE(d.plane.isHooked);
  EXPECT_EQ(d.wires[0]->target.get(), nullptr);
  EXPECT_EQ(d.views[0]->middle(), Vec3{});
  Deck none(false);
  none.LandThroughTheWires();
  none.w.step(40);
  EXPECT_EQ(none.wires[0]->player.get(), nullptr) << "an aircraft without a hook is ignored";
}

}  // namespace
