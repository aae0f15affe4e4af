// The mission pilot's landing on a carrier's deck, step by step against the aircraft's state.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/colliders.h"
#include "game/flight/airplane.h"
#include "game/mission/autopilot/landing.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using eng::Vec3;
using namespace flight_test;

namespace {

constexpr float kDeckRadius = 60;  // a carrier's landing area

// Slowed below the approach speed over the deck's after end: flying on, the pilot adds power;
// once the wire holds the hook, the power against it would stretch it, so the engine closes.
TEST(PilotLanding, ClosesTheThrottleOnceTheWireHolds) {
  struct Case {
    bool hooked;
    const char* phase;
    bool powered;
  };
  for (const Case c : {Case{false, "approach", true}, Case{true, "rollout", false}}) {
    World w;
    eng::BoxCollider& deck = eng::test::static_box(w.scene, {0, 18, 300}, {20, 1, 200}, 0, "Deck");
    Airplane& a = w.player("planes/test/fighter", {0, 22, 250});
    a.SetGearDown();
    a.Body()->set_velocity(a.transform().forward() * 25.0f);
    w.step();
    a.isHooked = c.hooked;
    const autopilot::Own own = autopilot::Look(a);
    autopilot::Landing landing;
    landing.Begin(own, deck.transform());
    autopilot::Wish wish;
    const std::string phase = landing.Fly(own, wish, deck.transform(), kDeckRadius);
    EXPECT_EQ(phase, c.phase) << c.hooked;
    EXPECT_EQ(wish.throttle > 0, c.powered) << c.hooked;
  }
}

}  // namespace
