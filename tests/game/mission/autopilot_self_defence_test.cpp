// The mission pilot's turn on the enemies that chase it on the way to a marker.
#include <gtest/gtest.h>

#include <vector>

#include "game/flight/airplane.h"
#include "game/mission/autopilot/self_defence.h"
#include "support/flight_scenes.h"

using eng::Vec3;
using namespace flight_test;

namespace {

constexpr float kHeight = 800;

struct Chase {
  World w;
  Airplane& own = w.player("planes/test/fighter", {0, kHeight, 0});
  Airplane& enemy;
  autopilot::AirCombat combat;
  autopilot::SelfDefence defence;

  Chase(Vec3 at, float yaw) : enemy(w.computer("planes/test/fighter", at, eng::Quat::euler(0, yaw, 0))) {
    own.SetGearUp();
    enemy.SetGearUp();
    own.Body()->set_velocity(own.transform().forward() * 80.0f);
    enemy.Body()->set_velocity(enemy.transform().forward() * 80.0f);
  }
  bool Fights() {
    autopilot::Wish wish;
    const autopilot::Own o = autopilot::Look(own);
    return defence.Fly(o, autopilot::EnvelopeOf(own), {&enemy}, combat, wish);
  }
};

TEST(PilotSelfDefence, TurnsOnlyOnAnEnemyBehindWithItsNoseOnUs) {
  struct Case {
    const char* what;
    Vec3 at;
    float yaw;  // degrees: 0 flies our way, along +z
    bool fights;
  };
  const Case cases[] = {
      {"close astern, nose on us", {0, kHeight, -300}, 0, true},
      {"close astern, flying away", {0, kHeight, -300}, 180, false},
      {"ahead, coming head-on", {0, kHeight, 300}, 180, false},
      {"far astern, nose on us", {0, kHeight, -1200}, 0, false},
  };
  for (const Case& c : cases) {
    Chase chase(c.at, c.yaw);
    EXPECT_EQ(chase.Fights(), c.fights) << c.what;
  }
}

// Once it has come at us, the fight goes on while it stays near, whichever way it points, and
// the way on is resumed once it is left far behind.
TEST(PilotSelfDefence, FightsUntilTheEnemyIsLeftFarBehind) {
  Chase chase({0, kHeight, -300}, 0);
  ASSERT_TRUE(chase.Fights());
  chase.enemy.transform().set_position_and_rotation({800, kHeight, -600}, eng::Quat::euler(0, 90, 0));
  EXPECT_TRUE(chase.Fights()) << "near, turned away";
  chase.enemy.transform().set_position({0, kHeight, -2500});
  EXPECT_FALSE(chase.Fights()) << "left far behind";
  chase.enemy.transform().set_position_and_rotation({800, kHeight, -600}, eng::Quat::euler(0, 90, 0));
  EXPECT_FALSE(chase.Fights()) << "near again, not coming at us";
}

}  // namespace
