// Screen markers and radar blips: how InitHUD builds them per tag and how each frame places them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "game/combat/targets/target.h"
#include "game/mission/hud/hud_fixture.h"
#include "game/mission/hud/marker_style.h"

using hud_test::HudWorld;

namespace {

eng::Image* Img(eng::GameObject* go) { return go ? go->get_component<eng::Image>() : nullptr; }
// The tests reach a marker's parts by position: children 0 and 1 are the lost and the remaining
// part of the health bar, child 2 is the lead indicator. A null parent gives null, as in Img, so
// the two helpers can be nested.
eng::GameObject* Kid(eng::GameObject* go, size_t i) {
  eng::Transform* t = go ? go->transform().child(i) : nullptr;
  return t ? &t->game_object() : nullptr;
}
float ZAngle(const eng::Transform& t) {
  float z = t.local_euler_angles().z;
  return z > 180 ? z - 360 : z;
}
void ExpectColor(eng::Color got, eng::Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

TEST(HudMarkers, ColoursAndSpritesFollowTheTag) {
  const eng::Color Y = hud::kYellow, enemy{1, 0.25f, 0.25f, 0.66f}, friendly{0.25f, 1, 0.25f, 0.66f};
  struct Case {
    const char* tag;
    bool target;
    eng::Color marker;
    bool barTinted;
    bool barKept;
    eng::Color blip;
    int blipSprite;
  };
  // For aircraft, ships and dots the last letter sets the side: R red, G green, W yellow. Red and
  // green blips are opaque where their markers are translucent, and the blip's sprite follows the
  // kind of object. The three rows without a Target also lose both bar parts, as there is no
  // health to show.
  const Case cases[] = {
      {"WP", false, Y, false, false, Y, 0},
      {"bombR", false, {1, 0, 0, 0.66f}, false, false, {1, 0, 0, 1}, 0},
      {"Land", false, friendly, false, false, {0, 1, 0, 1}, 1},
      {"AirR", true, enemy, true, true, {1, 0, 0, 1}, 2},
      {"AirG", true, friendly, true, true, {0, 1, 0, 1}, 2},
      {"ShipR", true, enemy, true, true, {1, 0, 0, 1}, 3},
      {"ShipG", true, friendly, true, true, {0, 1, 0, 1}, 3},
      {"ShipW", true, Y, true, true, Y, 3},
      {"DotR", true, enemy, true, true, {1, 0, 0, 1}, 4},
      {"DotG", true, friendly, true, true, {0, 1, 0, 1}, 4},
      {"DotW", true, Y, true, true, Y, 4},
  };
  for (const Case& c : cases) {
    HudWorld w;
    w.Mark({&w.Marked(c.tag, {0, 0, 1000}, c.target)});
    eng::GameObject* m = w.display->hud_targets[0].get();
    eng::GameObject* b = w.display->radar_targets[0].get();
    ASSERT_TRUE(m && b) << c.tag;
    ExpectColor(Img(m)->color, c.marker, std::string(c.tag) + " marker");
    ExpectColor(Img(b)->color, c.blip, std::string(c.tag) + " blip");
    EXPECT_EQ(Img(b)->sprite, w.display->radar_sprites[static_cast<size_t>(c.blipSprite)]) << c.tag;
    EXPECT_EQ(Kid(m, 0)->active_self(), c.barKept) << c.tag;
    EXPECT_EQ(Kid(m, 1)->active_self(), c.barKept) << c.tag;
    if (c.barTinted) ExpectColor(Img(Kid(m, 1))->color, c.marker, std::string(c.tag) + " bar");
    const bool enemyAircraft = std::string(c.tag) == "AirR";
    // Destruction is only pending at this point, so child 2 can still be reached and asked.
    EXPECT_EQ(Kid(m, 2)->destroy_pending(), !enemyAircraft) << c.tag << ": only enemy aircraft keep a lead indicator";
    if (enemyAircraft) ExpectColor(Img(Kid(m, 2))->color, c.marker, "AirR lead");
  }
}

TEST(HudMarkers, AnUnknownTagKeepsTheTemplatesLooks) {
  HudWorld w;
  w.Mark({&w.Marked("Crate", {0, 0, 1000})});
  const eng::Image* proto = w.display->hud_target_pb->get_component<eng::Image>();
  ExpectColor(Img(w.display->hud_targets[0].get())->color, proto->color, "marker");
  EXPECT_TRUE(Kid(w.display->hud_targets[0].get(), 0)->active_self());
}

TEST(HudMarkers, ANewObjectiveReplacesTheMarkersAndSkipsMissingTargets) {
  HudWorld w;
  eng::GameObject& a = w.Marked("ShipR", {0, 0, 500});
  eng::GameObject& b = w.Marked("DotR", {0, 0, 600});
  w.Mark({&a, &b});
  // Taken before InitHUD, which replaces the entries of both lists. The raw pointers stay readable
  // afterwards because the old objects are only marked for destruction.
  eng::GameObject* oldMarker = w.display->hud_targets[0].get();
  eng::GameObject* oldBlip = w.display->radar_targets[1].get();
  // Written straight into the objective, with a null in slot 0. The lists keep that empty slot
  // instead of closing the gap, so index 1 still means the same target in targets, hud_targets and
  // radar_targets.
  w.gc->objectives[0].targets = {nullptr, &b};
  w.display->InitHUD();
  EXPECT_TRUE(oldMarker->destroy_pending());
  EXPECT_TRUE(oldBlip->destroy_pending());
  ASSERT_EQ(w.display->hud_targets.size(), 2u);
  EXPECT_EQ(w.display->hud_targets[0].get(), nullptr);
  EXPECT_EQ(w.display->targets[0].get(), nullptr);
  EXPECT_EQ(w.display->targets[1].get(), &b);
  ASSERT_NE(w.display->hud_targets[1].get(), nullptr);
  EXPECT_EQ(w.display->hud_targets[1]->transform().parent(), &w.At("Control/Markers").transform());
  EXPECT_EQ(w.display->radar_targets[1]->transform().parent(), &w.display->radar->transform());
}

// The camera sits at the origin looking along +z; the player is beside it.
TEST(HudMarkers, PlacementOnAndOffTheScreen) {
  struct Case {
    const char* name;
    const char* tag;
    eng::Vec3 at;
    int sprite;       // index into hud_sprites
    float rotation;   // z degrees, NAN: checked separately
    float alpha;
  };
  // A positive z rotation turns anticlockwise, so the upward arrow needs -90 to point right.
  // Sprite 0 is the arrow, 1 the near marker, 2 and 3 the distant ones for a ship and a waypoint;
  // Land keeps sprite 1 even at 5 km. In the last two rows, height 850 is past the picture's top
  // edge, 360 panel units from the centre, so 740 projects to at least 360 * 740 / 850 = 313,
  // outside the arrows' circle of 280.
  const Case cases[] = {
      {"far right, in front", "ShipR", {2000, 0, 100}, 0, -90, 0.66f},
      {"far left, in front", "ShipR", {-2000, 0, 100}, 0, 90, 0.66f},
      {"land at 5 km", "Land", {0, 0, 5000}, 1, 0, 0.66f},
      {"waypoint at 5 km", "WP", {0, 0, 5000}, 3, 45, 0.66f},
      {"ship at 5 km", "ShipR", {0, 0, 5000}, 2, 45, 0.66f},
      {"ship at 1500", "ShipR", {0, 0, 1500}, 1, 0, 0.66f},
      // In the picture, though farther from the centre than the arrows' circle: a marker.
      {"ship high in the picture", "ShipR", {0, 740, 1500}, 1, 0, 0.66f},
      {"ship just above the picture", "ShipR", {0, 850, 1500}, 0, 0, 0.66f},
  };
  for (const Case& c : cases) {
    HudWorld w;
    w.Player({0, 0, 0});
    eng::GameObject& t = w.Marked(c.tag, c.at, std::string(c.tag) != "WP" && std::string(c.tag) != "Land");
    w.Mark({&t});
    w.display->UpdateMarkers();
    eng::GameObject* m = w.display->hud_targets[0].get();
    EXPECT_EQ(Img(m)->sprite, w.display->hud_sprites[static_cast<size_t>(c.sprite)]) << c.name;
    EXPECT_NEAR(ZAngle(m->transform()), c.rotation, 1e-3f) << c.name;
    EXPECT_NEAR(Img(m)->color.a, c.alpha, 1e-6f) << c.name;
    if (c.sprite == 0) {
      EXPECT_NEAR(m->transform().local_position().magnitude(), 280, 1e-2f) << c.name;
      EXPECT_FALSE(Kid(m, 0)->active_self()) << c.name;
    }
  }
}

TEST(HudMarkers, BehindTheCameraAlwaysAnArrowOnTheTargetsSide) {
  // However close to the centre the projection of a point behind falls, the arrow sits on the
  // circle and on the side the target really is (the projection through the eye is mirrored).
  const eng::Vec3 behind[] = {{1, 1, -1000}, {30, -5, -50}, {-400, 300, -10}};
  for (eng::Vec3 at : behind) {
    HudWorld w;
    w.Player({0, 0, 0});
    w.Mark({&w.Marked("ShipR", at)});
    w.display->UpdateMarkers();
    eng::GameObject* m = w.display->hud_targets[0].get();
    const eng::Vec3 p = m->transform().local_position();
    EXPECT_NEAR(p.magnitude(), 280, 1e-2f);
    // Dividing by a negative depth flips both signs: {1, 1, -1000} projects below and to the left.
    // No x or y in the table is 0, so comparing signs is enough.
    EXPECT_EQ(p.x > 0, at.x > 0) << at.x;
    EXPECT_EQ(p.y > 0, at.y > 0) << at.y;
    EXPECT_EQ(Img(m)->sprite, w.display->hud_sprites[0]);
    // The arrow (pointing up at rotation 0) points along its offset.
    const float a = ZAngle(m->transform()) * eng::kDeg2Rad;
    // Turning (0, 1) by a gives (-sin a, cos a); at -90 degrees that is (1, 0), to the right. A
    // dot product above 0.9999 allows less than one degree of error.
    const eng::Vec2 up{-std::sin(a), std::cos(a)};
    EXPECT_GT(eng::Vec2::dot(up, eng::Vec2{p.x, p.y}.normalized()), 0.9999f);
  }
}

TEST(HudMarkers, NearMarkerFadesInFrom300Units) {
  struct Case {
    float d;
    float alpha;
  };
  // Alpha rises by 1 per 400 units from 300 on and stops at 0.66: (432 - 300) / 400 = 0.33, and
  // 564 gives 264 / 400 = 0.66. At 200 the same formula is negative and has to be held at 0.
  const Case cases[] = {{200, 0}, {300, 0}, {432, 0.33f}, {564, 0.66f}, {1000, 0.66f}, {2000, 0.66f}};
  for (const Case& c : cases) {
    HudWorld w;
    w.Player({0, 0, 0});
    w.Mark({&w.Marked("DotR", {0, 0, c.d})});
    w.display->UpdateMarkers();
    eng::GameObject* m = w.display->hud_targets[0].get();
    EXPECT_EQ(Img(m)->sprite, w.display->hud_sprites[1]) << c.d;
    EXPECT_NEAR(Img(m)->color.a, c.alpha, 1e-4f) << c.d;
  }
}

TEST(HudMarkers, NearMarkerShowsTheHealthInTwoParts) {
  HudWorld w;
  w.Player({0, 0, 0});
  eng::GameObject& t = w.Marked("ShipR", {0, 0, 800});
  t.get_component<Target>()->fullblood = 400;
  t.get_component<Target>()->blood = 100;
  w.Mark({&t});
  w.display->UpdateMarkers();
  eng::GameObject* m = w.display->hud_targets[0].get();
  EXPECT_TRUE(Kid(m, 0)->active_self());
  EXPECT_TRUE(Kid(m, 1)->active_self());
  EXPECT_FLOAT_EQ(Kid(m, 1)->transform().local_scale().x, 0.25f);
  EXPECT_FLOAT_EQ(Kid(m, 0)->transform().local_scale().x, 0.75f);
}

TEST(HudMarkers, LeadIndicatorWithin1000Units) {
  struct Case {
    float d;
    bool shown;
  };
  const Case cases[] = {{800, true}, {1000, true}, {1200, false}};
  for (const Case& c : cases) {
    HudWorld w;
    w.Player({0, 0, 0});
    const eng::Vec3 vel{60, 0, 0};
    eng::GameObject& t = w.Marked("AirR", {0, 0, c.d}, true, vel);
    w.Mark({&t});
    w.display->UpdateMarkers();
    eng::GameObject* lead = Kid(w.display->hud_targets[0].get(), 2);
    EXPECT_EQ(lead->active_self(), c.shown) << c.d;
    if (!c.shown) continue;
    // Where the target will be after d/1000 seconds, relative to the marker, in panel units.
    const eng::Vec3 v = w.view->world_to_viewport_point(t.transform().position());
    // At 800 units the look-ahead is 0.8 s, so the target is taken 48 units further along x. Both
    // points go through the camera before the subtraction, which gives a difference in viewport
    // fractions; 1280 and 720 scale it to the panel.
    const eng::Vec3 l = w.view->world_to_viewport_point(t.transform().position() + vel * (c.d * 0.001f));
    EXPECT_NEAR(lead->transform().local_position().x, 1280 * (l.x - v.x), 1e-3f) << c.d;
    EXPECT_NEAR(lead->transform().local_position().y, 720 * (l.y - v.y), 1e-3f) << c.d;
    EXPECT_GT(lead->transform().local_position().x, 0) << "ahead of a target moving right";
  }
}

TEST(HudMarkers, DeadTargetsHideTheirMarkersAndDestroyedOnesLoseThem) {
  HudWorld w;
  w.Player({0, 0, 0});
  eng::GameObject& a = w.Marked("ShipR", {0, 0, 800});
  eng::GameObject& b = w.Marked("ShipR", {0, 0, 900});
  w.Mark({&a, &b});
  // Two ways for a target to go, with different results: isDead can be cleared again, so marker
  // and blip are merely hidden, while an object that no longer exists takes both with it.
  a.get_component<Target>()->isDead = true;
  // Removed at once, so UpdateMarkers meets a target already gone. The reference b dangles from
  // here on and must not be used again.
  w.scene.destroy_immediate(&b);
  w.display->UpdateMarkers();
  EXPECT_FALSE(w.display->hud_targets[0]->active_self());
  EXPECT_FALSE(w.display->radar_targets[0]->active_self());
  EXPECT_TRUE(w.display->hud_targets[1]->destroy_pending());
  EXPECT_TRUE(w.display->radar_targets[1]->destroy_pending());
  a.get_component<Target>()->isDead = false;
  w.display->UpdateMarkers();
  EXPECT_TRUE(w.display->hud_targets[0]->active_self());
}

TEST(HudRadar, BlipPositionScaleAndClamp) {
  struct Case {
    eng::Vec3 target;
    eng::Vec3 blip;
  };
  // World x and z become blip x and y at 1 / 40: (100, 200) gives (2.5, 5). The edge is 96,
  // reached at 96 * 40 = 3840, and farther targets stay on it: 10000 would give 250. In the last
  // row the offset is zero, which must give the centre and no division by its length.
  const Case cases[] = {
      {{100, 30, 200}, {2.5f, 5, 0}},
      {{-1000, 0, 0}, {-25, 0, 0}},
      {{3840, 0, 0}, {96, 0, 0}},
      {{10000, 0, 0}, {96, 0, 0}},
      {{0, 0, -20000}, {0, -96, 0}},
      {{0, 500, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    HudWorld w;
    // Flying at 500 puts a height difference into every row but the last, and none of it may reach
    // the blip.
    w.Player({0, 500, 0});
    w.Mark({&w.Marked("ShipR", c.target)});
    w.display->UpdateMarkers();
    const eng::Vec3 p = w.display->radar_targets[0]->transform().local_position();
    EXPECT_NEAR(p.x, c.blip.x, 1e-3f) << c.target.x << "," << c.target.z;
    EXPECT_NEAR(p.y, c.blip.y, 1e-3f) << c.target.x << "," << c.target.z;
  }
}

TEST(HudRadar, HeadingUpWhatLiesAheadIsAtTheTop) {
  // Whichever way the player flies, a target straight ahead shows above the disc's centre and
  // one to its right to the right; a blip turns against its target's heading.
  const float headings[] = {0, 90, 200, 315};
  for (float h : headings) {
    HudWorld w;
    Airplane& me = w.Player({0, 500, 0}, eng::Quat::euler(0, h, 0));
    const eng::Vec3 fwd = me.transform().forward(), right = me.transform().right();
    eng::GameObject& ahead = w.Marked("ShipR", me.transform().position() + fwd * 1000.0f);
    eng::GameObject& beside = w.Marked("ShipR", me.transform().position() + right * 1000.0f);
    ahead.transform().set_rotation(eng::Quat::euler(0, 30, 0));
    w.Mark({&ahead, &beside});
    w.display->UpdateMarkers();
    // World positions, because blips are children of the radar: their local positions would leave
    // out a rotation of the disc.
    const eng::Vec3 centre = w.display->radar->transform().position();
    const eng::Vec3 a = w.display->radar_targets[0]->transform().position() - centre;
    const eng::Vec3 b = w.display->radar_targets[1]->transform().position() - centre;
    EXPECT_GT(a.y, 0) << h;
    EXPECT_NEAR(a.x / a.y, 0, 1e-3f) << h;
    EXPECT_GT(b.x, 0) << h;
    EXPECT_NEAR(b.y / b.x, 0, 1e-3f) << h;
    // Heading grows clockwise seen from above and z rotation anticlockwise on the screen, hence
    // the minus. The angle is local to the disc, so it is -30 for every player heading.
    EXPECT_NEAR(ZAngle(w.display->radar_targets[0]->transform()), -30, 1e-3f) << h;
  }
}

TEST(HudGunCross, FollowsTheNoseOnlyInTheLiveChaseView) {
  struct Case {
    int replay, cameraMode, uiCamMode;
    bool follows;
  };
  // One row has all three values at 0; each other row changes just one, so each is shown to block
  // the cross by itself.
  const Case cases[] = {{0, 0, 0, true}, {0, 0, 1, false}, {0, 1, 0, false}, {1, 0, 0, false}};
  for (const Case& c : cases) {
    HudWorld w;
    // Nose 10 degrees to the right of the view: the cross leaves the centre to the right.
    w.Player({0, 0, 0}, eng::Quat::euler(0, 10, 0));
    w.gc->launch.isReplay = c.replay;
    w.cam->CameraMode = c.cameraMode;
    w.cam->UICamMode = c.uiCamMode;
    // Starts off centre, so the zeros expected below prove that the cross was put back and not
    // merely left alone.
    w.display->GUI_cross->transform().set_local_position({5, 5, 0});
    w.display->UpdateGunCross();
    const eng::Vec3 p = w.display->GUI_cross->transform().local_position();
    if (c.follows) {
      // The cross stands for a point 200 units along the nose. Viewport x runs from 0 to 1 with
      // the centre at 0.5, so subtracting that gives an offset from the panel's middle.
      const eng::Vec3 v = w.view->world_to_viewport_point(w.gc->player->transform().forward() * 200.0f);
      EXPECT_NEAR(p.x, 1280 * (v.x - 0.5f), 1e-3f);
      EXPECT_GT(p.x, 50);
    } else {
      EXPECT_EQ(p.x, 0) << c.replay << c.cameraMode << c.uiCamMode;
      EXPECT_EQ(p.y, 0);
    }
  }
}

}  // namespace

// A boss's parts stand out: their markers are half as large again, while the other marked
// objects of the boss objective, and the same objects in any other objective, keep the size.
TEST(HudMarkers, BossPartsGetLargerMarkers) {
  // Type 11 is the boss objective; type 1 repeats the same scene as the control.
  for (int type : {11, 1}) {
    HudWorld w;
    eng::GameObject& part = w.Marked("ShipR", {0, 0, 1000});
    eng::GameObject& escort = w.Marked("AirR", {50, 0, 1000});
    Objective& o = w.gc->objectives[static_cast<size_t>(w.gc->obj_index)];
    o.type = type;
    // Only the part is listed as an enemy, while both objects are marked: that separates a boss
    // part from its escort. Type and list must be set before Mark, as the scales are read right
    // after it with no further update.
    o.enemy = {&part};
    w.Mark({&part, &escort});
    const eng::Vec3 partScale = w.display->hud_targets[0]->transform().local_scale();
    const eng::Vec3 escortScale = w.display->hud_targets[1]->transform().local_scale();
    EXPECT_FLOAT_EQ(partScale.x, type == 11 ? 1.5f : 1.0f) << "type " << type;
    EXPECT_FLOAT_EQ(partScale.y, type == 11 ? 1.5f : 1.0f) << "type " << type;
    EXPECT_FLOAT_EQ(partScale.z, 1.0f);
    EXPECT_FLOAT_EQ(escortScale.x, 1.0f) << "type " << type;
  }
}
