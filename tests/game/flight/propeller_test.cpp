// A propeller turns with its aircraft's throttle, stands still in the hangar, windmills when the
// aircraft is destroyed, and never turns so far in one frame that it seems to run backwards.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/record/camera_state.h"
#include "game/scenery/propeller.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;

namespace {

struct PropellerFixture {
  World w{false};
  Airplane& a = w.spawn("planes/plane00", {0, 300, 0});
  Propeller* p = nullptr;
  PropellerFixture() {
    for (const eng::Transform* c : a.transform().children())
      if (auto* found = c->game_object().get_component<Propeller>()) p = found;
    w.step(1);  // start() finds the aircraft
  }
};

TEST(Propeller, RateFollowsTheAircraftsState) {
  struct Case {
    const char* what;
    float throttle;
    bool menu, dead;
    float rate;
  } cases[] = {
      {"idle", 0, false, false, 500},         {"half throttle", 0.5f, false, false, 1750},
      {"full throttle", 1, false, false, 3000}, {"beyond full is full", 1.5f, false, false, 3000},
      {"hangar display", 1, true, false, 0},  {"destroyed", 1, false, true, 120},
  };
  for (const Case& c : cases) {
    PropellerFixture f;
    ASSERT_NE(f.p, nullptr);
    f.a.control.throttle = c.throttle;
    f.a.isMenu = c.menu;
    f.a.isDead = c.dead;
    EXPECT_FLOAT_EQ(f.p->Rate(), c.rate) << c.what;
  }
}

TEST(Propeller, OneFrameTurnsLessThanHalfTheAngleBetweenBlades) {
  PropellerFixture f;
  ASSERT_NE(f.p, nullptr);
  f.a.control.throttle = 1;
  EXPECT_FLOAT_EQ(f.p->FrameTurn(0.01f), 30.0f);                        // 3000 degrees/s at 100 frames/s
  EXPECT_FLOAT_EQ(f.p->FrameTurn(0.1f), 0.4f * 360.0f / f.p->blades);  // a slow frame is capped
  EXPECT_FLOAT_EQ(f.p->FrameTurn(-1), 0.0f);
}

// The player's own blades, just ahead of the eye, are not drawn in the cockpit view; every other
// view, and another aircraft's propeller, keeps them.
TEST(Propeller, ThePlayersBladesHideInTheCockpitViewOnly) {
  struct Case {
    const char* what;
    bool ai;
    int cameraMode, view;
    bool shown;
  } cases[] = {
      {"the player's, cockpit", false, CamMode::Player, CamView::Cockpit, false},
      {"the player's, chase", false, CamMode::Player, CamView::Chase, true},
      {"the player's, framed chase", false, CamMode::Player, CamView::FramedChase, true},
      {"the player's, a cut-scene", false, CamMode::Cinematic, CamView::Cockpit, true},
      {"another aircraft's, cockpit", true, CamMode::Player, CamView::Cockpit, true},
  };
  for (const Case& c : cases) {
    PropellerFixture f;
    ASSERT_NE(f.p, nullptr);
    auto* cam = f.w.scene.create_object("Camera").add_component<CameraState>();
    cam->CameraMode = c.cameraMode;
    cam->UICamMode = c.view;
    f.a.isAI = c.ai;
    f.w.frame();
    EXPECT_EQ(f.p->BladesShown(), c.shown) << c.what;
    const auto renderers = f.p->game_object().get_components_in_children<eng::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (const eng::MeshRenderer* r : renderers) EXPECT_EQ(r->enabled(), c.shown) << c.what;
    cam->UICamMode = CamView::Chase;
    f.w.frame();
    EXPECT_TRUE(f.p->BladesShown()) << c.what << ": shown again after the view changes";
  }
}

TEST(Propeller, WithoutAnAircraftItStandsStill) {
  reset_world();
  eng::Scene scene;
  Propeller* p = scene.create_object("Loose").add_component<Propeller>();
  eng::test::step(scene, 1);
  EXPECT_EQ(p->Rate(), 0.0f);
}

}  // namespace
