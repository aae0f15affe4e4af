// The views the player flies with: chase, cockpit, the action view and its fly-by, the orbit,
// the gun-fire shake and the secondary camera; and the flight camera template itself.
#include <cmath>

#include "camera_rig.h"
#include "engine/audio/audio_listener.h"
#include "engine/math/random.h"
#include "game/combat/weapons/secondary_weapons.h"

using namespace camera_test;

namespace {

// The rotation a look at `point` from `from` with world up, then turned about its own right and
// up axes, would give.
Quat LookThenTilt(Vec3 from, Vec3 point, float about_right, float about_up) {
  // Factors on the right turn about the view's own axes, the right axis first and then the already
  // tilted up axis. Swapping them gives a slightly different rotation.
  return Quat::look_rotation(point - from, Vec3::up()) * Quat::angle_axis(about_right, Vec3::right()) *
         Quat::angle_axis(about_up, Vec3::up());
}

// Compares directions rather than quaternion components, because q and -q are the same rotation.
// Forward and up together fix the whole orientation, roll included.
void ExpectRotation(const eng::Transform& t, Quat expected, float tol = 1e-4f) {
  ExpectNear(t.forward(), expected * Vec3::forward(), tol, "forward");
  ExpectNear(t.up(), expected * Vec3::up(), tol, "up");
}

}  // namespace

TEST(FlightCameraTemplate, HasLensEarsPivotAndControl) {
  Rig r;
  eng::GameObject& go = r.cam->game_object();
  EXPECT_EQ(go.tag, "MainCamera");
  EXPECT_EQ(eng::Camera::main(r.scene), r.lens);
  ASSERT_NE(r.lens, nullptr);
  EXPECT_EQ(r.lens->cull_distance(13), 8000) << "far scenery layer";
  EXPECT_TRUE(r.lens->layer_cull_spherical());
  EXPECT_EQ(r.lens->cull_distance(0), r.lens->far_clip_plane()) << "other layers keep the far plane";
  EXPECT_NE(go.get_component<eng::AudioListener>(), nullptr);
  EXPECT_EQ(r.cam->GCtrl.get(), r.gc);
  ASSERT_TRUE(r.cam->rotateCam);
  EXPECT_EQ(r.cam->rotateCam->game_object().name, "RotateCam");
  EXPECT_EQ(r.cam->rotateCam->parent(), nullptr) << "the pivot must not turn with the camera's looks";
}

TEST(FlightCameraTemplate, ACameraWithoutPivotMakesItsOwn) {
  // This test builds no Rig, so it has to reset the shared world itself.
  flight_test::reset_world();
  eng::Scene scene;
  CameraControl* cam = scene.create_object("Camera").add_component<CameraControl>();
  // No frame has run yet: the pivot has to exist as soon as the component has been added.
  ASSERT_TRUE(cam->rotateCam);
  EXPECT_NE(&*cam->rotateCam, &cam->transform());
}

TEST(ChaseView, FramesALevelAircraftFromBehindAndAbove) {
  struct Case {
    const char* name;
    Vec3 relativeSpeed;  // sideways and vertical motion lead the look point
    Vec3 look_offset;    // from the raised aircraft point
  };
  const Case cases[] = {
      {"level", {0, 0, 100}, {0, 0, 0}},
      {"sideslipping right", {10, 0, 100}, {-1, 0, 0}},
      {"sinking", {0, -10, 100}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.mode(0, 0);
    // Set after the rig's own fly call, which would overwrite it. Nothing steps the aircraft, so
    // the slip or sink lasts for the whole run without moving it.
    r.plane->relativeSpeed = c.relativeSpeed;
    // Two seconds, enough for the camera to settle into its steady position.
    r.frames(100);
    EXPECT_FLOAT_EQ(r.lens->field_of_view(), 55);
    Vec3 raised = r.plane_pos() + Vec3{0, 0.8f * 3.5f, 0};
    Vec3 eye = raised + Vec3{0, 0, -15};
    ExpectNear(r.view().position(), eye, 1e-3f, "15 m behind, 2.8 m up");
    // The lead is measured along the camera's own axes, which turn a little toward it.
    Vec3 lead = -0.1f * (c.relativeSpeed.x * r.view().right() + c.relativeSpeed.y * r.view().up());
    // A lead of 1 m seen from 15 m turns the camera by about 3.8 degrees, which tips the lead
    // about 0.07 m off the world axis. The tolerance of 0.1 allows for that.
    ExpectNear(lead, c.look_offset, 0.1f, "leading the slip or sink");
    ExpectNear(r.cam->newTargetPosition, raised + lead, 1e-3f, "look point");
    ExpectNear(r.view().forward(), (r.cam->newTargetPosition - eye).normalized(), 1e-4f, "looking at it");
    EXPECT_GT(r.view().up().y, 0.99f);
  }
}

TEST(ChaseView, SwingsBehindTheNewHeadingAfterATurn) {
  Rig r;
  r.mode(0, 0);
  r.frames(10);
  r.fly(r.plane_pos(), {0, 90, 0}, 100);  // now heading east (+x)
  r.frame();
  Vec3 offset = r.view().position() - r.plane_pos();
  // A single frame after the turn the camera is still almost 15 m south of the aircraft, where the
  // old heading had it. A camera fixed rigidly to the aircraft would already be to its west.
  EXPECT_LT(offset.z, -14.5f) << "the camera lags the turn";
  EXPECT_GT(offset.x, -2.0f);
  // Three more seconds let the swing finish: 15 m behind an eastward heading is -15 in x.
  r.frames(150);
  ExpectNear(r.view().position(), r.plane_pos() + Vec3{-15, 2.8f, 0}, 0.05f, "behind again");
}

TEST(CockpitView, SitsAtTheOffsetInTheAircraftsAxesAndTurnsWithIt) {
  Rig r;
  r.cam->FPCam = {0.2f, 1, -1};
  // Pitch, yaw and roll are all non-zero, so an offset applied in world axes, or a view that
  // dropped the roll, would show up below.
  r.fly({-500, 300, 0}, {10, 30, 20}, 80);
  r.mode(0, 1);
  r.frame();
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 25);
  const eng::Transform& a = r.plane->transform();
  ExpectNear(r.view().position(), a.position() + 0.2f * a.right() + a.up() - a.forward(), 1e-4f);
  // The whole attitude is compared, so the horizon has to bank with the aircraft.
  ExpectRotation(r.view(), a.rotation());
}

TEST(ActionView, StartsFromTheDropOrFromTheTarget) {
  enum Kind { kBomb, kTorpedo, kTarget };
  struct Case {
    const char* name;
    Kind kind;
  };
  const Case cases[] = {{"bomb", kBomb}, {"torpedo", kTorpedo}, {"another target", kTarget}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    Vec3 p = r.plane_pos();
    eng::GameObject& focus = r.object("Focus", p + Vec3{100, -50, 200});
    // The component on the focus decides the direction: a bomb or torpedo gets a fixed one in the
    // aircraft's axes, while any other object is viewed along the line from the aircraft to it.
    if (c.kind == kBomb) focus.add_component<Bomb>();
    if (c.kind == kTorpedo) focus.add_component<Torpedo>();
    r.cam->bomb = &focus.transform();
    r.cam->TargetCamCount = 8;
    r.mode(0, 2);
    r.frame();
    // Level, heading +z: right is +x.
    Vec3 d = c.kind == kTarget ? Vec3{100, -50, 200}.normalized() : Vec3{0.3f, -0.7f, -0.7f}.normalized();
    // A level axis at right angles to the view direction. The eye is shifted along it by half the
    // stand-off, which keeps the aircraft from covering the focus.
    Vec3 side = Vec3::cross(d, Vec3::up()).normalized();
    ExpectNear(r.cam->cross_ur, d, 1e-5f, "direction");
    ExpectNear(r.cam->initRight, side, 1e-5f, "side");
    EXPECT_FLOAT_EQ(r.lens->field_of_view(), 40);
    // For a drop the direction points down and backward, so stepping back along it puts the eye
    // about 12 m above and 9 m ahead of the aircraft, off to the left.
    Vec3 eye = p - 18.0f * (d + 0.5f * side);
    ExpectNear(r.view().position(), eye, 1e-3f, "behind the aircraft, away from the focus");
    ExpectNear(r.cam->lookat, p + 15.0f * d, 1e-3f);
    ExpectRotation(r.view(), Quat::look_rotation(r.cam->lookat - eye, Vec3::up()));
  }
}

TEST(ActionView, FallsBackToAFreshFlyByTheFrameAfterTheFocusIsDestroyed) {
  Rig r;
  Vec3 p = r.plane_pos();
  eng::GameObject& ship = r.object("Ship", p + Vec3{0, -100, 300});
  r.cam->bomb = &ship.transform();
  r.cam->TargetCamCount = 4;
  r.mode(0, 2);
  r.frame();
  ASSERT_FLOAT_EQ(r.lens->field_of_view(), 40);
  r.scene.destroy(&ship);
  // Completes the destruction, so the camera's reference to the ship is empty when the next frame
  // runs.
  r.scene.end_of_frame();
  r.cam->shake = true;
  r.scene.time().game_time = eng::kPi / (2 * 51);  // where the shake would turn the view most
  // Saved before the frame because the clock moves on at its end, while the sway was computed from
  // this reading.
  double t = r.scene.time().game_time;
  r.frame();
  // One frame does it all: the count is dropped, the shake is cleared and the fly-by is set up, so
  // no picture is drawn of a focus that is gone.
  EXPECT_EQ(r.cam->TargetCamCount, 0);
  EXPECT_TRUE(r.cam->CamSet);
  EXPECT_FALSE(r.cam->shake);
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 20) << "the fly-by started afresh";
  EXPECT_FLOAT_EQ(r.cam->flyMax, 400);
  ExpectNear(r.cam->pivot, p + Vec3{-30, 0, 400}, 1e-2f, "ahead and to the left");
  Vec3 eye = 0.2f * p + 0.8f * r.cam->pivot;
  ExpectNear(r.view().position(), eye, 1e-2f);
  // The fly-by's own sway, and nothing of the gun-fire shake.
  auto sway = [&](double rate, float phase) { return 2 * static_cast<float>(std::sin(rate * t + phase)); };
  // At this clock reading a leftover shake would turn the view by 0.1 degrees, about 0.0017 in the
  // direction vectors, far outside the tolerance of 1e-4.
  ExpectRotation(r.view(), LookThenTilt(eye, p, sway(0.31, r.cam->randXY.x), sway(0.37, r.cam->randXY.y)));
  Vec3 pivot = r.cam->pivot;
  // A second frame shows that the vantage point is chosen once and then held, not recomputed from
  // the aircraft every frame.
  r.frame();
  ExpectNear(r.cam->pivot, pivot, 1e-6f, "the next frame keeps the vantage point");
}

TEST(ActionView, TheCountRunsDownOnlyInTheActionMode) {
  for (int ui : {0, 1, 2, 3}) {
    SCOPED_TRACE(ui);
    Rig r;
    eng::GameObject& focus = r.object("Focus", r.plane_pos() + Vec3{0, 0, 300});
    r.cam->bomb = &focus.transform();
    r.cam->TargetCamCount = 4;
    r.mode(0, ui);
    r.frames(50);
    // Fifty frames of 0.02 s are one second, which takes the count from 4 to 3 in the action mode.
    // The other views leave both the count and the focus as they were.
    EXPECT_NEAR(r.cam->TargetCamCount, ui == 2 ? 3.0f : 4.0f, 1e-4f);
    EXPECT_EQ(r.cam->bomb.get(), &focus.transform());
  }
}

TEST(ActionView, WhenTheCountRunsOutTheFlyByTakesOver) {
  Rig r;
  eng::GameObject& focus = r.object("Focus", r.plane_pos() + Vec3{0, 0, 300});
  r.cam->bomb = &focus.transform();
  r.cam->TargetCamCount = 1;
  r.mode(0, 2);
  // 49 frames are 0.98 s, just short of the count of 1. The two that follow pass it with room for
  // rounding in the repeated subtraction.
  r.frames(49);
  EXPECT_TRUE(r.cam->bomb);
  r.frames(2);
  EXPECT_EQ(r.cam->TargetCamCount, 0);
  EXPECT_FALSE(r.cam->bomb) << "the focus is let go";
  // Unlike a destroyed focus, a count that runs out leaves the view unset for the moment, and the
  // next frame sets up the fly-by.
  EXPECT_FALSE(r.cam->CamSet);
  r.frame();
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 20);
  EXPECT_TRUE(r.cam->CamSet);
}

TEST(FlyBy, ChoosesItsVantagePoint) {
  struct Case {
    const char* name;
    float speed;        // m/s; knots = speed x 1.94
    bool with_home;
    Vec3 home_offset;   // from the aircraft
    float flyMax;
    bool isHome;
  };
  // flyMax is three times the knots, with a ceiling of 400. 20 m/s is 38.8 knots, cut to 38, which
  // gives 114; 100 m/s is 194 knots, and 582 is held to 400. The two cases at 150 m show that the
  // reach to the home point grows with speed.
  const Case cases[] = {
      {"slow, no home point", 20, false, {}, 114, false},
      {"fast, no home point", 100, false, {}, 400, false},
      {"home point near", 100, true, {50, 0, 50}, 400, true},
      {"home point far", 100, true, {0, 0, 2000}, 400, false},
      {"home point out of reach when slow", 20, true, {0, 0, 150}, 114, false},
      {"the same point in reach when fast", 100, true, {0, 0, 150}, 400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    Vec3 p = r.plane_pos();
    r.fly(p, {0, 0, 0}, c.speed);
    if (c.with_home) r.cam->homeCam = &r.object("Home", p + c.home_offset).transform();
    r.mode(0, 2);
    r.frame();
    EXPECT_FLOAT_EQ(r.cam->flyMax, c.flyMax);
    EXPECT_EQ(r.cam->isHome, c.isHome);
    EXPECT_FLOAT_EQ(r.lens->field_of_view(), 20);
    // A home point in reach becomes the pivot itself. Otherwise the pivot is flyMax ahead and 30 m
    // to the left.
    Vec3 pivot = c.isHome ? p + c.home_offset : p + Vec3{-30, 0, c.flyMax};
    ExpectNear(r.cam->pivot, pivot, 1e-2f);
    Vec3 eye = 0.2f * p + 0.8f * pivot;
    ExpectNear(r.view().position(), eye, 1e-2f);
    float sway_x = 2 * std::sin(r.cam->randXY.x), sway_y = 2 * std::sin(r.cam->randXY.y);  // at t = 0
    ExpectRotation(r.view(), LookThenTilt(eye, p, sway_x, sway_y));
    EXPECT_FALSE(r.cam->reset);
  }
}

TEST(FlyBy, ChoosesAgainWhenTheAircraftGetsAwayOrNearsTheHomePoint) {
  {
    SCOPED_TRACE("too far from the camera");
    Rig r;
    Vec3 p = r.plane_pos();
    r.mode(0, 2);
    r.frame();
    // The first eye was 320 m ahead of the starting point, so this leaves the aircraft about 680 m
    // beyond the camera.
    Vec3 ahead = p + Vec3{0, 0, 1000};
    r.fly(ahead, {0, 0, 0}, 100);
    r.frame();
    // Choosing again takes two frames: this one notices the distance and raises reset, and the
    // next picks the new pivot and clears it.
    EXPECT_TRUE(r.cam->reset);
    EXPECT_FALSE(r.cam->isHome);
    r.frame();
    EXPECT_TRUE(r.cam->CamChange) << "scenery re-aims at the new vantage point";
    EXPECT_FALSE(r.cam->reset);
    ExpectNear(r.cam->pivot, ahead + Vec3{-30, 0, 400}, 0.5f);
  }
  {
    SCOPED_TRACE("nearing the home point");
    Rig r;
    Vec3 p = r.plane_pos();
    // 700 m is out of reach at first, so the fly-by starts without the home point. Moving 350 m
    // closer brings it in reach.
    Vec3 home = p + Vec3{0, 0, 700};
    r.cam->homeCam = &r.object("Home", home).transform();
    r.mode(0, 2);
    r.frame();
    ASSERT_FALSE(r.cam->isHome);
    r.fly(p + Vec3{0, 0, 350}, {0, 0, 0}, 100);
    r.frame();
    EXPECT_TRUE(r.cam->reset);
    // isHome is set together with reset, so the next frame already knows which pivot to take.
    EXPECT_TRUE(r.cam->isHome);
    r.frame();
    ExpectNear(r.cam->pivot, home, 1e-3f);
    ExpectNear(r.view().position(), 0.2f * r.plane_pos() + 0.8f * home, 1e-2f);
    EXPECT_FALSE(r.cam->reset);
  }
}

TEST(FlyBy, SwayPhasesComeFromTheCamerasOwnGenerator) {
  Rig r;
  r.mode(0, 2);
  // Read after the rig is built, so random numbers drawn during its construction don't count
  // against the camera.
  eng::Random::State before = eng::random().state();
  eng::Vec2 seen[3];
  for (auto& s : seen) {
    // Forces a new choice of vantage point, and with it new sway phases, on every frame.
    r.cam->reset = true;
    r.frame();
    s = r.cam->randXY;
    EXPECT_LE(s.magnitude(), 10.0f);
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  eng::Random::State after = eng::random().state();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(before.s[k], after.s[k]) << "the simulation's sequence is untouched";
}

TEST(OrbitingViews, TurnTenDegreesASecondAtAnyFrameRate) {
  struct View {
    const char* name;
    int camera, mode;
    float height;  // of the camera over the target (target high in the air)
    float fov;
  };
  const View views[] = {
      {"replay orbit", 0, 3, 1.5f * 3.5f, 30},
      {"death view", 1, 2, 1.5f * 15 * 0.4f, 40},
      {"bombing orbit", 1, 3, -0.2f * 3.5f, 30},
  };
  const float rates[] = {0.02f, 0.04f, 0.1f};
  for (const View& v : views) {
    for (float dt : rates) {
      SCOPED_TRACE(std::string(v.name) + " at " + std::to_string(dt));
      Rig r;
      r.mode(v.camera, v.mode);
      // Rounds because 1 / dt in floats can land just under a whole number, and cutting it off
      // would lose a frame of rotation.
      r.frames(static_cast<int>(std::lround(1.0f / dt)), dt);
      // The orbit starts on the +z side of the target, so after one second it stands ten degrees
      // round from there whatever the frame length.
      Vec3 along = Quat::angle_axis(10, Vec3::up()) * Vec3::forward();
      Vec3 p = r.plane_pos();
      // 22.5 m is one and a half times the 15 m chase distance, and v.height comes from the same
      // chase offset.
      ExpectNear(r.view().position(), p + Vec3{0, v.height, 0} + 22.5f * along, 1e-2f);
      EXPECT_FLOAT_EQ(r.lens->field_of_view(), v.fov);
      // The death view is tilted three degrees off its target, so a plain look at it is expected
      // of the player's orbit only.
      if (v.camera == 0) ExpectRotation(r.view(), Quat::look_rotation(p - r.view().position(), Vec3::up()));
    }
  }
}

TEST(Shake, TurnsTheViewWhileTheGunsFire) {
  struct Case {
    const char* name;
    int ui;
    double t;
  };
  const Case cases[] = {
      {"chase", 0, eng::kPi / (2 * 51)}, {"chase", 0, 1.234}, {"cockpit", 1, 0.5}, {"cockpit", 1, 7.77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at t " + std::to_string(c.t));
    Rig r;
    r.mode(0, c.ui);
    r.frame();
    r.scene.time().game_time = c.t;
    // A frame of zero length poses the camera without moving the clock. The two poses are thus
    // taken at the same reading, and the difference between them is the shake alone.
    r.frame(0);
    Quat still = r.view().rotation();
    r.scene.time().game_time = c.t;
    r.cam->shake = true;
    r.frame(0);
    // Each swing is at most 0.1 degrees. At t = pi / 102 the first sine is exactly at its peak, so
    // that case tests the full amplitude.
    auto a = 0.1f * static_cast<float>(std::sin(51 * c.t));
    auto b = 0.1f * static_cast<float>(std::sin(57 * c.t));
    ExpectRotation(r.view(), still * Quat::angle_axis(a, Vec3::right()) * Quat::angle_axis(b, Vec3::up()), 2e-5f);
    EXPECT_TRUE(r.cam->shake) << "the aircraft clears it";
  }
}

TEST(Shake, IsClearedInTheActionOrbitAndCinematicViews) {
  // Every pair except chase and cockpit, the two views where the shake stays on until the aircraft
  // clears it.
  const int modes[][2] = {{0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}};
  for (const auto& m : modes) {
    SCOPED_TRACE(std::to_string(m[0]) + "/" + std::to_string(m[1]));
    Rig r;
    r.mode(m[0], m[1]);
    r.cam->shake = true;
    r.frame();
    EXPECT_FALSE(r.cam->shake);
  }
}

TEST(SecondaryCamera, ShowsOnlyInTheCockpitView) {
  struct Case {
    int camera, mode;
    bool shown;
  };
  const Case cases[] = {{0, 0, false}, {0, 1, true}, {0, 2, false}, {0, 3, false}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.camera) + "/" + std::to_string(c.mode));
    Rig r;
    eng::GameObject& sec = r.object("SecCam", {});
    r.cam->secCam = &sec.transform();
    // mode() leaves UICamMode alone for a cinematic view, so in the last case it still says
    // cockpit. The object must be hidden there all the same, which means CameraMode has to count
    // too.
    r.cam->UICamMode = 1;  // cinematic modes leave the player's choice as it was
    r.mode(c.camera, c.mode);
    r.frame();
    EXPECT_EQ(sec.active_self(), c.shown);
  }
}

TEST(SecondaryCamera, FollowsAViewChangeMadeRightAfterAnother) {
  Rig r;
  eng::GameObject& sec = r.object("SecCam", {});
  r.cam->secCam = &sec.transform();
  r.mode(0, 1);
  r.frame();
  ASSERT_TRUE(sec.active_self());
  r.mode(0, 0);  // the very next frame: the first change is still being announced
  r.frame();
  // The object was active a frame ago, so a view change that went unnoticed would leave it showing
  // over the chase view.
  EXPECT_FALSE(sec.active_self());
}
