// The cinematic views (drift shot, end-of-flight shots, death view, bombing orbit) and the
// ground clearance every freely moving view keeps.
#include <cmath>
#include <functional>
#include <vector>

#include "camera_rig.h"

using namespace camera_test;

namespace {

// The end-of-flight shot table in the player's horizontal frame, as the camera is built with.
const Vec3 kShotPos[3] = {{-0.2f, 0, 1}, {-0.8f, 0.3f, -0.5f}, {1, 0, -0.7f}};
// Fields of view in degrees, indexed by comp_i like the positions above.
const float kShotFov[3] = {50, 40, 30};

// One switch to a new shot, stamped with the fixed tick so that shot lengths can be measured on
// the clock that tick_frame advances.
struct ShotChange {
  int64_t tick;
  int shot;
};

}  // namespace

TEST(DriftShot, StartsAtTheCutScenesPointAndDriftsLookingAtTheTarget) {
  Rig r;
  Vec3 start = r.plane_pos() + Vec3{-60, 20, 80};
  r.cam->newTargetPosition = start;
  r.cam->FlyVel = {5, 0, -2};
  r.mode(1, 0);
  r.frame();
  // The first frame already includes its own drift: 0.02 s at (5, 0, -2) m/s moves the camera by
  // (0.1, 0, -0.04) from the given point.
  ExpectNear(r.view().position(), start + 0.02f * Vec3{5, 0, -2}, 1e-3f);
  ExpectNear(r.view().forward(), (r.plane_pos() - r.view().position()).normalized(), 1e-4f);
  // Together with the first frame this makes 50 frames of 0.02 s, so the total drift equals FlyVel
  // times one second.
  r.frames(49);
  ExpectNear(r.view().position(), start + Vec3{5, 0, -2}, 1e-2f, "one second later");
  EXPECT_GT(Vec3::dot(r.view().forward(), (r.plane_pos() - r.view().position()).normalized()), 0.9999f);
}

TEST(EndShots, ThreeShotsOfEightSecondsInALoop) {
  Rig r;
  // The speed has to be zero here, since an aircraft that is still moving gets the fly-by instead
  // of these shots.
  r.fly({-500, 300, 0}, {0, 0, 0}, 0);  // standing still: knots 0
  r.mode(1, 1);
  std::vector<ShotChange> changes;
  int shown = -1;
  // 1300 ticks are 26 s, just past one full loop of 24 s, so the return to shot 0 is seen as a
  // fourth change.
  for (int k = 0; k < 1300; ++k) {
    r.tick_frame();
    if (r.cam->comp_i == shown) continue;
    shown = r.cam->comp_i;
    changes.push_back({r.scene.time().fixed_tick, shown});
    SCOPED_TRACE(shown);
    EXPECT_TRUE(r.cam->CamChange) << "scenery re-aims at each new shot";
    EXPECT_FLOAT_EQ(r.lens->field_of_view(), kShotFov[shown]);
    // The tolerance is finer than a frame of drift. Shot 0 moves about 15 x 0.0625 x 0.02 = 0.019
    // m along its z axis in a frame, so when it comes round again it must show its exact starting
    // point.
    if (k > 0) ExpectNear(r.view().position(), r.plane_pos() + 15.0f * kShotPos[shown], 1e-3f, "shot start");
  }
  ASSERT_EQ(changes.size(), 4u);
  const int order[] = {0, 1, 2, 0};
  for (size_t n = 0; n < changes.size(); ++n) {
    EXPECT_EQ(changes[n].shot, order[n]);
    if (n > 0) {
      // A shot is 400 ticks. The margin of 0.021 s lets it be one tick shorter or longer, but not
      // two.
      EXPECT_NEAR(static_cast<float>(changes[n].tick - changes[n - 1].tick) * 0.02f, 8, 0.021f);
    }
  }
}

TEST(EndShots, TheyDriftAndSpinWithinAShot) {
  Rig r;
  r.fly({-500, 300, 0}, {0, 0, 0}, 0);
  r.mode(1, 1);
  r.tick_frame();
  // The reference is taken after the set-up frame, so the 100 frames that follow give exactly two
  // seconds of drift: about (-0.93, 0.19, -1.88) m.
  Vec3 start = r.view().position();
  Vec3 forward = r.view().forward();
  for (int k = 0; k < 100; ++k) r.tick_frame();
  // Shot 0 drifts by 15 x (-0.031, 0.00625, -0.0625) m/s for the two seconds.
  ExpectNear(r.view().position() - start, 2 * 15.0f * Vec3{-0.031f, 0.00625f, -0.0625f}, 5e-3f);
  EXPECT_GT(Vec3::angle(forward, r.view().forward()), 3.0f) << "and spins";
}

TEST(EndShots, MinusOneMirrorsThemLeftForRight) {
  Rig right(1), left(-1);
  for (Rig* r : {&right, &left}) {
    // The heading of 30 degrees keeps the aircraft's axes apart from the world's, so a mirror that
    // merely flipped world x would not pass.
    r->fly({-500, 300, 0}, {0, 30, 0}, 0);
    r->mode(1, 1);
  }
  // cross_fu is the level axis to the aircraft's right and cross_ur the level axis ahead of it. A
  // left-right mirror flips the first component and keeps the ahead and height components.
  Vec3 side = right.plane->cross_fu.normalized();
  Vec3 ahead = right.plane->cross_ur.normalized();
  auto expect_mirrored = [&](Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(Vec3::dot(a, side), -Vec3::dot(b, side), 5e-3f) << what;
    EXPECT_NEAR(Vec3::dot(a, ahead), Vec3::dot(b, ahead), 5e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 5e-3f) << what;
  };
  // The count carries over from one sample point to the next, so both rigs play one unbroken run
  // and stay in step.
  int k = 0;
  for (int at : {100, 500, 900, 1250}) {  // inside shots 0, 1, 2 and 0 again
    SCOPED_TRACE(at);
    for (; k < at; ++k) {
      right.tick_frame();
      left.tick_frame();
    }
    ASSERT_EQ(right.cam->comp_i, left.cam->comp_i);
    expect_mirrored(right.view().position() - right.plane_pos(), left.view().position() - left.plane_pos(), "offset");
    expect_mirrored(right.view().forward(), left.view().forward(), "forward");
    expect_mirrored(right.view().up(), left.view().up(), "up");
  }
  // Guards the comparison itself: an offset on the centre line would equal its own mirror image,
  // and the checks above would pass without any mirroring.
  EXPECT_GT(std::fabs(Vec3::dot(right.view().position() - right.plane_pos(), side)), 1) << "not on the centre line";
}

TEST(EndShots, AnAircraftStillRollingGetsTheFlyByThenTheShotsOnceItStops) {
  Rig r;
  Vec3 p = r.plane_pos();
  r.fly(p, {0, 0, 0}, 40);
  r.mode(1, 1);
  r.frame();
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 20) << "fly-by";
  r.frames(10);
  // 2000 ticks are 40 s. Counted from tick 0, a 24 s loop would be 16 s in and showing its third
  // shot, so getting shot 0 means the loop is timed from the moment the shots begin.
  r.scene.time().fixed_tick = 2000;  // long after the flight began
  r.fly(p, {0, 0, 0}, 0);
  r.frame();
  EXPECT_EQ(r.cam->comp_i, 0) << "the loop begins with its first shot";
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 50);
  const Vec3 drift0 = {-0.031f, 0.00625f, -0.0625f};  // and the frame's drift
  ExpectNear(r.view().position(), p + 15.0f * (kShotPos[0] + 0.02f * drift0), 1e-3f);
  r.fly(p, {0, 0, 0}, 40);
  r.frame();
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 20);
  // The fly-by eye lies four fifths of the way from the aircraft to the pivot, here about 185 m
  // ahead and 24 m to the left.
  ExpectNear(r.view().position(), 0.2f * p + 0.8f * r.cam->pivot, 1e-2f);
  // 40 m/s is 77 knots: a stand-off of 231 m ahead, 30 m to the left, chosen now.
  ExpectNear(r.cam->pivot, p + Vec3{-30, 0, 231}, 0.1f, "a vantage point chosen now");
}

TEST(DeathView, CirclesTheWreckLookingThreeDegreesAboveIt) {
  struct Case {
    const char* name;
    Vec3 wreck;        // where the player's aircraft is
    bool target_gone;  // the camera was framing something that is destroyed
    float look_y;      // height of the point looked at
  };
  // look_y differs from the wreck's own height only for the sunk one: at 1 m under the surface,
  // the point looked at is held 2 m above the water.
  const Case cases[] = {
      {"falling", {-500, 300, 0}, false, 300},
      {"sunk", {500, -1, 0}, false, 2},
      {"the framed object is gone", {-500, 300, 0}, true, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    // The wreck is pitched and rolled so that the level right axis checked below cannot come from
    // the aircraft's own attitude.
    r.fly(c.wreck, {30, 0, 40}, 0);
    if (c.target_gone) {
      eng::GameObject& other = r.object("Other", {0, 500, 0});
      r.cam->target = &other.transform();
      r.scene.destroy(&other);
      // Completes the destruction before the next frame, so the camera finds its target gone and
      // has to turn back to the player's aircraft.
      r.scene.end_of_frame();
    }
    r.mode(1, 2);
    r.frame();
    EXPECT_EQ(r.cam->target.get(), &r.plane->transform());
    EXPECT_FLOAT_EQ(r.lens->field_of_view(), 40);
    Vec3 look = {c.wreck.x, c.look_y, c.wreck.z};
    ExpectNear(r.cam->newTargetPosition, look, 1e-4f);
    Vec3 to_wreck = (look - r.view().position()).normalized();
    EXPECT_NEAR(Vec3::angle(r.view().forward(), to_wreck), 3, 0.01f);
    // An angle has no sign, so the direction of the three-degree tilt needs its own check.
    EXPECT_GT(r.view().forward().y, to_wreck.y) << "tilted up, not down";
    EXPECT_NEAR(r.view().right().y, 0, 1e-4f) << "about its own level right axis";
  }
}

// The bombing cut-scene's view: narrow, at a fixed distance from the bomber that the bomber's own
// chase offset sets, looking at it while the pivot turns the view round it.
TEST(BombingOrbit, CirclesTheBomberAtItsChaseOffsetLookingAtIt) {
  Rig r;
  r.fly({-500, 600, 0}, {0, 90, 0}, 80);
  r.cam->ThirdCam = {0, 6, -26};
  r.mode(1, 3);
  r.frame();
  EXPECT_FLOAT_EQ(r.lens->field_of_view(), 30);
  const float radius = std::sqrt(1.2f * 1.2f + 39.0f * 39.0f);  // 0.2 of 6 down, 1.5 of 26 out
  std::vector<Vec3> seen;
  // Four samples half a second apart. The first and last are 1.5 s apart, so the bearing must have
  // moved while distance and height stay fixed.
  for (int k = 0; k < 4; ++k) {
    Vec3 to = r.plane_pos() - r.view().position();
    EXPECT_NEAR(to.magnitude(), radius, 1e-2f) << "frame " << k * 25;
    EXPECT_NEAR(to.y, 1.2f, 1e-3f) << "a little below the bomber";
    ExpectNear(r.view().forward(), to.normalized(), 1e-4f);
    seen.push_back(to);
    r.frames(25);
  }
  EXPECT_GT(Vec3::angle(seen.front(), seen.back()), 1.0f) << "the view goes round the bomber";
}

TEST(GroundClearance, NoViewGoesBelowTwoMetresOverGroundOrWater) {
  struct Case {
    const char* name;
    // A function rather than data, because the cases place different things in a rig that is built
    // anew for each of them.
    std::function<void(Rig&)> set_up;
    float expected_y;
  };
  // The fly-by eye is level with the aircraft, so 1 m over the land it would be at 21 and has to
  // be lifted to 22.
  const Case cases[] = {
      {"fly-by 1 m over the land",
       [](Rig& r) {
         r.fly({-500, kLand + 1, 0}, {0, 0, 0}, 100);
         r.mode(0, 2);
       },
       kLand + 2},
      {"fly-by 0.5 m over the sea",
       [](Rig& r) {
         r.fly({500, 0.5f, 0}, {0, 0, 0}, 100);
         r.mode(0, 2);
       },
       2},
      {"action view looking up at a focus overhead",
       [](Rig& r) {
         r.fly({-500, kLand + 3, 0}, {0, 0, 0}, 100);
         // The action view backs away from its focus by 18 m. With the focus almost straight up,
         // that would put the eye near height 5.5, well under the land at 20.
         r.cam->bomb = &r.object("Above", {-500, kLand + 203, 50}).transform();
         r.cam->TargetCamCount = 4;
         r.mode(0, 2);
       },
       kLand + 2},
      {"chase view of a steep climb near the ground",
       [](Rig& r) {
         r.fly({-500, kLand + 3, 0}, {-40, 0, 0}, 100);
         r.mode(0, 0);
       },
       kLand + 2},
      {"bombing orbit of a low aircraft",
       [](Rig& r) {
         r.fly({-500, kLand + 0.5f, 0}, {0, 0, 0}, 100);
         r.mode(1, 3);
       },
       kLand + 2},
      {"drift shot placed under the land",
       [](Rig& r) {
         // Here the starting point itself is 10 m underground, so the clearance has to lift the
         // camera out, not just stop a descent.
         r.cam->newTargetPosition = {-500, kLand - 10, 100};
         r.mode(1, 0);
       },
       kLand + 2},
      {"end-of-flight shot of an aircraft standing on the land",
       [](Rig& r) {
         r.fly({-500, kLand + 1, 0}, {0, 0, 0}, 0);
         r.mode(1, 1);
       },
       kLand + 2},
      {"a hull is no ground",
       [](Rig& r) {
         // The box stands right where this fly-by puts its eye: 0.8 of (-30, 0, 400) is 24 m left
         // and 320 m ahead. Its top is at 70, so taking layer 0 for ground would lift the camera
         // to 72 instead of 22.
         eng::test::static_box(r.scene, {-524, kLand + 25, 320}, {40, 50, 40}, 0, "Hull");
         r.fly({-500, kLand + 1, 0}, {0, 0, 0}, 100);
         r.mode(0, 2);
       },
       kLand + 2},
      {"high up the camera is left alone",
       [](Rig& r) {
         r.fly({-500, 300, 0}, {0, 0, 0}, 100);
         r.mode(0, 2);
       },
       300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    c.set_up(r);
    r.frame();
    EXPECT_NEAR(r.view().position().y, c.expected_y, 1e-3f);
    r.frames(5);
    // The minimum keeps the bound at 2 m for the case over the sea and relaxes it to 22 for the
    // high one, which only has to stay clear of the land.
    EXPECT_GE(r.view().position().y, std::fmin(c.expected_y, kLand + 2) - 1e-3f) << "on later frames too";
  }
}
