// Hit resolution, kill credit, the action camera's focus and the default destruction.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "game/scenery/target_view.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// Checks what Hit and Explode do to a target's blood, hit count, kill credit, camera focus, sound
// and wreck. Most tests build a fresh Range, a world with the player's fighter and a computer
// fighter 400 m away, and get a static box to shoot at from target(). They call Hit directly with
// a strength and a host, then read the outcome from the target, from w.gc and w.cam, or from the
// global GameData::gameSave. Kill credit and focus are read straight after the hit, while sound is
// read only after w.frame().
struct Range {
  // Must stay the first member: members are initialised in declaration order, and the two aircraft
  // references are bound to objects that w creates.
  World w;
  Airplane& player;
  Airplane& enemy;  // a computer aircraft, the host of hits on the player
  Range()
      : player(w.player("planes/test/fighter", {0, 300, 0})), enemy(w.computer("planes/test/fighter", {0, 300, 400})) {}
  // The enemy health bar the flight asks the panel to show.
  float bar() const { return w.gc->enemyHealth.value_or(-1); }
  // The type and blood are set before the step, so the target starts with its final values. The
  // position is fixed, so a second call in one Range would put two boxes in the same place.
  Target& target(int type, int blood = 100, const char* name = "Target") {
    eng::BoxCollider& box = eng::test::static_box(w.scene, {50, 0, 500}, {10, 10, 10}, 0, name);
    Target* t = box.game_object().add_component<Target>();
    t->type = type;
    t->fullblood = t->blood = blood;
    auto* sound = box.game_object().add_component<TargetView>();
    sound->H = eng::clip_library().get("synth/hit");
    sound->X = eng::clip_library().get("synth/explosion");
    w.step();  // start: the hit voice
    return *t;
  }
};

TEST(TargetHit, ArmourThreshold) {
  struct Case {
    int threshold, strength, left;
  };
  // The threshold is compared strictly and not subtracted: 50 against 50 does nothing, while 51
  // takes its full 51 and leaves 49. In the same way strength 0 does nothing against threshold 0.
  for (Case c : {Case{50, 50, 100}, Case{50, 51, 49}, Case{0, 1, 99}, Case{0, 0, 100}}) {
    Range r;
    Target& t = r.target(3);
    t.threshold = c.threshold;
    t.Hit(c.strength, &r.enemy);
    EXPECT_EQ(t.blood, c.left) << c.threshold << " vs " << c.strength;
    EXPECT_EQ(t.hitcount, 1) << "every hit counts";
  }
}

TEST(TargetHit, InvincibleTargetsStillCountHitsAndMoveTheFocus) {
  Range r;
  Target& t = r.target(0);
  t.isInvincible = true;
  // The player has to be the host here, because a computer aircraft's hit moves the focus only
  // when it destroys the target.
  t.Hit(1000, &r.player);
  EXPECT_EQ(t.blood, 100);
  EXPECT_FALSE(t.isDead);
  EXPECT_EQ(t.hitcount, 1);
  EXPECT_EQ(r.w.cam->bomb.get(), &t.transform());
}

TEST(TargetHit, OwnAndPostMortemHitsAreIgnored) {
  Range r;
  // Host and target are the same aircraft, so the hit is dropped before it is even counted.
  r.player.Hit(10, &r.player);
  EXPECT_EQ(r.player.blood, r.player.fullblood);
  EXPECT_EQ(r.player.hitcount, 0);
  Target& t = r.target(0, 5);
  // 10 against 5 blood destroys the target. The count is then stored and must not move on the
  // second hit, which meets a dead target.
  t.Hit(10, &r.player);
  ASSERT_TRUE(t.isDead);
  int count = t.hitcount;
  t.Hit(10, &r.player);
  EXPECT_EQ(t.hitcount, count);
}

TEST(TargetHit, OnlyThePlayersKillsAreCreditedAndTheSaveRecordOnlyOutsideReplays) {
  struct Case {
    int type;
    bool by_player;
    int replay;
    int flight_kills;
    int64_t plane, ship, car, building;
  };
  // Types 0, 1, 2 and 5 go to the plane, ship, car and building counters, and type 3 to none. The
  // flight's own tally takes planes only, and the sixth row shows that it still rises in a replay
  // while the save record stays put.
  const Case cases[] = {
      {0, true, 0, 1, 1, 0, 0, 0}, {1, true, 0, 0, 0, 1, 0, 0}, {2, true, 0, 0, 0, 0, 1, 0},
      {5, true, 0, 0, 0, 0, 0, 1}, {3, true, 0, 0, 0, 0, 0, 0}, {0, true, 1, 1, 0, 0, 0, 0},
      {0, false, 0, 0, 0, 0, 0, 0}, {5, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Range r;
    Target& t = r.target(c.type, 10);
    // Has to be set before the hit: no step runs between the hit and the checks, so the credit is
    // given inside Hit.
    r.w.gc->launch.isReplay = c.replay;
    t.Hit(10, c.by_player ? static_cast<Target*>(&r.player) : &r.enemy);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " player " << c.by_player << " replay " << c.replay);
    EXPECT_TRUE(t.isDead);
    EXPECT_EQ(r.w.gc->planeKills, c.flight_kills);
    // The expected values are per case, not running totals: the first row expects one plane and
    // the second none. The global record must therefore be back at zero with each new Range.
    const GAMESAVE& s = GameData::gameSave;
    EXPECT_EQ(s.planeKills, c.plane);
    EXPECT_EQ(s.shipKills, c.ship);
    EXPECT_EQ(s.carKills, c.car);
    EXPECT_EQ(s.buildingKills, c.building);
  }
  Range r;
  Target& t = r.target(0, 10);
  // A null host is valid input: the damage and the destruction still happen, only the credit falls
  // away.
  t.Hit(10, nullptr);
  EXPECT_TRUE(t.isDead);
  EXPECT_EQ(GameData::gameSave.planeKills, 0) << "a kill without a host counts for nobody";
}

TEST(TargetHit, EnemyBarShowsTheHealthOfTheLastTargetThePlayerHit) {
  Range r;
  Target& t = r.target(0, 100);
  // 100 - 40 leaves 60 of 100, so the bar reads 0.6. The enemy's 15 then lowers the blood but not
  // the bar, which is a value stored at the player's hit and not a live reading.
  t.Hit(40, &r.player);
  EXPECT_NEAR(r.bar(), 0.6f, 1e-6f);
  t.Hit(15, &r.enemy);
  EXPECT_NEAR(r.bar(), 0.6f, 1e-6f) << "others' hits leave the bar alone";
  // The strength exceeds the blood that is left, yet the bar stops at 0. An unset bar would read
  // -1 through bar(), so 0 means it was really set.
  t.Hit(100, &r.player);
  EXPECT_EQ(r.bar(), 0.0f) << "the destruction empties it";
}

TEST(TargetHit, BulletHolesCycleThroughSixImages) {
  Range r;
  r.w.step();
  std::vector<int> shown;
  for (int k = 0; k < 7; ++k) {
    // Cleared before each hit, so that a 1 marks just the image this hit chose. The seventh hit
    // shows the wrap back to 0.
    r.w.gc->bulletHoles = {};
    r.player.Hit(1, &r.enemy);
    for (int i = 0; i < 6; ++i)
      if (r.w.gc->bulletHoles[static_cast<size_t>(i)] == 1) shown.push_back(i);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
}

TEST(TargetHit, ActionFocusWhenThePlayerHits) {
  struct Case {
    float count;
    int strength;
    bool other_focus;
    bool cam_set_before;
    bool focus_here;
    bool cam_set_after;
    // The count ends at 4 in all the rows, even where the focus is refused, so such a hit prolongs
    // the view of the other object.
    float count_after;
  };
  const Case cases[] = {
      {0, 10, true, true, true, false, 4},      // idle camera: turn to the target
      {2, 300, true, false, true, true, 4},     // a heavy hit keeps the view initialised
      {2, 10, true, true, true, true, 4},       // below 3 s another focus gives way
      {3.5f, 10, true, true, false, true, 4},   // from 3 s on it holds
      {3.5f, 10, false, true, true, true, 4},   // already on it
      {2, 300, false, false, true, true, 4},
  };
  for (const Case& c : cases) {
    Range r;
    // 1000 blood outlasts the strongest hit of 300. A destruction would set the count to 8 and
    // hide the rules for plain hits.
    Target& t = r.target(3, 1000);
    eng::GameObject& other = r.w.scene.create_object("Other");
    r.w.cam->TargetCamCount = c.count;
    r.w.cam->CamSet = c.cam_set_before;
    r.w.cam->bomb = c.other_focus ? &other.transform() : &t.transform();
    t.Hit(c.strength, &r.player);
    SCOPED_TRACE(testing::Message() << "count " << c.count << " strength " << c.strength);
    EXPECT_EQ(r.w.cam->bomb.get() == &t.transform(), c.focus_here);
    EXPECT_EQ(r.w.cam->CamSet, c.cam_set_after);
    EXPECT_EQ(r.w.cam->TargetCamCount, c.count_after);
  }
  Range r;
  Target& t = r.target(3, 10);
  // 6 is already above the 4 that a plain hit sets, so the 8 below can come only from the kill.
  r.w.cam->TargetCamCount = 6;
  t.Hit(10, &r.player);
  EXPECT_EQ(r.w.cam->bomb.get(), &t.transform());
  EXPECT_EQ(r.w.cam->TargetCamCount, 8) << "a kill holds the view for 8 s";
}

TEST(TargetHit, ActionFocusWhenThePlayerIsHit) {
  struct Case {
    float count;
    bool has_host;
    bool other_focus;
    bool focus_host;
    bool cam_set_after;
  };
  // The limit is lower than for the player's own hits: 1.5 s gives way and 2.5 s already holds,
  // where a count of 2 still gave way above. CamSet is cleared only when the camera was idle and
  // there is a host to turn to.
  const Case cases[] = {
      {0, true, true, true, false}, {1.5f, true, true, true, true}, {2.5f, true, true, false, true},
      {0, false, true, false, true},  // no host: focus and CamSet stay
  };
  for (const Case& c : cases) {
    Range r;
    r.w.step();
    eng::GameObject& other = r.w.scene.create_object("Other");
    r.w.cam->TargetCamCount = c.count;
    r.w.cam->CamSet = true;
    r.w.cam->bomb = &other.transform();
    r.player.Hit(1, c.has_host ? &r.enemy : nullptr);
    SCOPED_TRACE(testing::Message() << "count " << c.count << " host " << c.has_host);
    EXPECT_EQ(r.w.cam->bomb.get() == &r.enemy.transform(), c.focus_host);
    EXPECT_EQ(r.w.cam->CamSet, c.cam_set_after);
    EXPECT_EQ(r.w.cam->TargetCamCount, 4.0f);
  }
}

TEST(TargetHit, OthersKillsFocusTheCameraOnlyInThePlayersViews) {
  for (int mode : {0, 1}) {
    Range r;
    Target& t = r.target(0, 10);
    r.w.cam->CameraMode = mode;
    r.w.cam->CamSet = true;
    // Two hits of 5 on 10 blood: the first leaves 5 and must not touch the camera, the second
    // destroys.
    t.Hit(5, &r.enemy);
    EXPECT_EQ(r.w.cam->bomb.get(), nullptr) << "not destroyed yet";
    t.Hit(5, &r.enemy);
    EXPECT_EQ(r.w.cam->bomb.get() == &t.transform(), mode == 0);
    EXPECT_EQ(r.w.cam->CamSet, mode == 1);
  }
}

TEST(TargetHit, HeavyHitsSoundTheExplosionClip) {
  Range r;
  // Large enough to survive 99 and 100, which lie on either side of the switch to the explosion
  // clip. The last hit equals the full blood and so destroys the target.
  Target& t = r.target(3, 100000);
  const TargetView& sound = *t.get_component<TargetView>();
  t.Hit(99, &r.enemy);
  r.w.frame();
  EXPECT_EQ(sound.XAudio->clip(), sound.H);
  EXPECT_NEAR(sound.XAudio->volume(), 0.4f, 1e-6f);
  EXPECT_TRUE(sound.XAudio->is_playing());
  t.Hit(100, &r.enemy);
  r.w.frame();
  EXPECT_EQ(sound.XAudio->clip(), sound.X);
  EXPECT_NEAR(sound.XAudio->volume(), 0.5f, 1e-6f);
  EXPECT_EQ(sound.XAudio->max_distance(), 1000.0f);
  t.Hit(100000, &r.enemy);
  r.w.frame();
  EXPECT_NEAR(sound.XAudio->volume(), 1.0f, 1e-6f) << "the destruction";
}

TEST(TargetExplode, BuildingsSwapToTheirWreckOrVanish) {
  for (bool wreck : {true, false}) {
    Range r;
    Target& t = r.target(5, 10, "Hangar");
    eng::GameObject& intact = r.w.scene.create_object("Intact", &t.transform());
    eng::GameObject& ruin = r.w.scene.create_object("Ruin", &t.transform());
    // Inactive from the start, so that its becoming active shows the swap. Without t.dead it has
    // to stay inactive.
    ruin.set_active(false);
    t.live = &intact.transform();
    if (wreck) t.dead = &ruin.transform();
    t.smoke = r.player.smoke;  // the fighter's own effect templates
    t.bigExp = r.player.bigExp;
    t.Hit(10, &r.player);
    EXPECT_FALSE(intact.active_self());
    EXPECT_FALSE(t.get_component<eng::Collider>()->enabled());
    EXPECT_EQ(ruin.active_self(), wreck);
    ASSERT_TRUE(t.thisExplosion);
    EXPECT_EQ(t.thisExplosion->transform().parent(), &t.transform());
    EXPECT_NE(r.w.scene.find("Explosion"), nullptr) << "the fireball stands on its own";
    eng::GameObject* go = &t.game_object();
    // 20 s are 1000 steps of 0.02 s, and one more lets the removal happen.
    r.w.step(1001);
    bool gone = true;
    // Compares addresses only and does not dereference go, since the object may no longer exist.
    for (eng::GameObject* g : r.w.scene.root_objects()) gone &= g != go;
    EXPECT_TRUE(gone) << "removed 20 s later";
  }
}

TEST(TargetExplode, VehiclesHop) {
  Range r;
  eng::Rigidbody& body = eng::test::box_body(r.w.scene, {-500, 1, 0}, {2, 1, 4}, 1000, "Truck");
  Target* t = body.game_object().add_component<Target>();
  t->type = 2;
  r.w.step();
  // Clears what the step added, such as the fall under gravity, so that the 8 up and the 2 about z
  // come from Explode alone. They are read without a further step.
  body.set_velocity({});
  t->Explode();
  EXPECT_EQ(body.game_object().get_component<eng::Collider>()->material().dynamic_friction, 1.0f);
  EXPECT_NEAR(body.velocity().y, 8, 1e-4f);
  EXPECT_NEAR(body.angular_velocity().z, 2, 1e-4f);
}

}  // namespace
