// What the views keep in the picture and out of it: the framed chase leaves the gun cross and
// what lies ahead clear of the aircraft, the camera key reaches every player view, and no view
// but the cockpit ever sits inside a hull, the ground or the sea.
#include <functional>

#include "camera_rig.h"
#include "engine/physics/physics_world.h"
#include "support/physics_scenes.h"

using namespace camera_test;

namespace {

// Where a world point is in the picture: x and y 0..1 from the lower left, z its depth.
Vec3 InPicture(Rig& r, Vec3 p) { return r.lens->world_to_viewport_point(p); }

// Nothing solid lies between the framed aircraft and the camera, and the camera is not inside
// anything solid.
void ExpectClearView(Rig& r, const char* what) {
  auto& world = r.scene.system<eng::PhysicsWorld>();
  const Vec3 from = r.plane_pos();
  const Vec3 gap = r.view().position() - from;
  const uint32_t solids = eng::layer_mask({0, 4, 9});
  for (const eng::RaycastHit& h : world.raycast_all(from, gap, gap.magnitude(), solids))
    EXPECT_TRUE(h.game_object->get_component_in_parent<Airplane>()) << what << ": " << h.game_object->name << " in the way";
  for (const eng::Collider* c : world.overlap_sphere(r.view().position(), 0.1f, solids))
    EXPECT_TRUE(c->game_object().get_component_in_parent<Airplane>()) << what << ": inside " << c->game_object().name;
}

}  // namespace

TEST(FramedChase, KeepsTheAircraftLowAndTheCrossClear) {
  Rig r;
  r.mode(CamMode::Player, CamView::FramedChase);
  r.frames(100);
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 55);
  const eng::Transform& a = r.plane->transform();
  const Vec3 plane = InPicture(r, a.position());
  const Vec3 cross = InPicture(r, a.position() + 200 * a.forward());
  const Vec3 fin = InPicture(r, a.position() + 2.0f * a.up());
  EXPECT_NEAR(plane.x, 0.5f, 1e-3f);
  EXPECT_LT(plane.y, 0.32f) << "the aircraft sits in the lower part of the picture";
  EXPECT_GT(plane.y, 0.1f) << "and wholly in it";
  EXPECT_NEAR(cross.x, 0.5f, 1e-3f);
  EXPECT_NEAR(cross.y, 0.5f, 0.03f) << "the gun cross is in the middle";
  EXPECT_GT(cross.y - fin.y, 0.1f) << "well above the top of the aircraft";
  // The classic chase keeps its place in the cycle: there the fin reaches up to the cross.
  r.mode(CamMode::Player, CamView::Chase);
  r.frames(100);
  EXPECT_LT(InPicture(r, a.position() + 200 * a.forward()).y - InPicture(r, a.position() + 2.0f * a.up()).y, 0.1f);
}

TEST(FramedChase, FollowsTheFlightPathIntoATurn) {
  Rig r;
  r.mode(CamMode::Player, CamView::FramedChase);
  r.frames(50);
  r.fly(r.plane_pos(), {0, 90, 0}, 100);  // now heading east
  r.frames(150);
  const Vec3 offset = r.view().position() - r.plane_pos();
  EXPECT_LT(offset.x, -15.0f) << "behind the new heading";
  EXPECT_GT(offset.y, 3.0f) << "and above";
  EXPECT_GT(Vec3::dot(r.view().forward(), Vec3::right()), 0.99f) << "looking along it";
}

// Every player view is one press of the camera key after another, in a loop; the cross shows in
// the views that aim.
TEST(CameraKey, GoesRoundEveryPlayerView) {
  std::vector<int> seen;
  int view = CamView::kCycle[0];
  for (int k = 0; k < CamView::Count; ++k) {
    seen.push_back(view);
    view = CamView::Next(view);
  }
  EXPECT_EQ(view, CamView::kCycle[0]) << "back to the start";
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{CamView::Chase, CamView::Cockpit, CamView::Action, CamView::Orbit, CamView::FramedChase}));
  EXPECT_EQ(CamView::Next(7), CamView::kCycle[0]) << "a stray value starts the cycle";
  EXPECT_TRUE(CamView::Aims(CamView::FramedChase, false));
  EXPECT_FALSE(CamView::Aims(CamView::FramedChase, true));
  EXPECT_TRUE(CamView::Aims(CamView::Cockpit, true));
  EXPECT_FALSE(CamView::Aims(CamView::Orbit, false));
}

TEST(Solids, NoViewButTheCockpitIsInsideOrBehindThem) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> set_up;
  };
  const Case cases[] = {
      {"a building right behind the chase view",
       [](Rig& r) {
         eng::test::static_box(r.scene, {-500, 300, -10}, {40, 40, 4}, 0, "Hangar");
         r.mode(CamMode::Player, CamView::Chase);
       }},
      {"the framed chase behind a ship's superstructure",
       [](Rig& r) {
         eng::test::static_box(r.scene, {-500, 305, -12}, {30, 20, 6}, 0, "Island");
         r.mode(CamMode::Player, CamView::FramedChase);
       }},
      {"the orbit round an aircraft beside a cliff",
       [](Rig& r) {
         // The orbit starts on the pivot's forward side (+z here), 22.5 m out.
         eng::test::static_box(r.scene, {-500, 300, 15}, {200, 200, 10}, 9, "Cliff");
         r.mode(CamMode::Player, CamView::Orbit);
       }},
      {"the death view of a wreck that came to rest inside a ship",
       [](Rig& r) {
         eng::test::static_box(r.scene, {-500, 290, 0}, {30, 40, 200}, 0, "Carrier");
         r.mode(CamMode::Cinematic, 2);
       }},
      {"a framed chase of an aircraft diving at the sea",
       [](Rig& r) {
         r.fly({500, 4, 0}, {50, 0, 0}, 100);
         r.mode(CamMode::Player, CamView::FramedChase);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    c.set_up(r);
    for (int k = 0; k < 60; ++k) {
      r.frame();
      if (k % 10 == 0) ExpectClearView(r, c.name);
    }
    ExpectClearView(r, c.name);
  }
}

TEST(Solids, AnotherAircraftPassingDoesNotMoveTheView) {
  Rig r;
  r.mode(CamMode::Player, CamView::Chase);
  r.frames(60);
  const Vec3 before = r.view().position();
  flight_test::spawn_in(r.scene, "planes/test/fighter", r.plane_pos() + Vec3{0, 1, -8});
  r.frame();
  ExpectNear(r.view().position(), before, 1e-3f, "the view holds");
}

TEST(Solids, TheCockpitEyeStaysInsideItsOwnCanopy) {
  Rig r;
  r.cam->FPCam = {0, 0.2f, 0.5f};  // inside the hull collider
  r.mode(CamMode::Player, CamView::Cockpit);
  r.frame();
  const eng::Transform& a = r.plane->transform();
  ExpectNear(r.view().position(), a.position() + 0.2f * a.up() + 0.5f * a.forward(), 1e-4f);
}
