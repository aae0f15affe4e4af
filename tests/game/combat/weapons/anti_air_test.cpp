// Anti-aircraft guns and gunner turrets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/combat/weapons/anti_air.h"
#include "game/combat/weapons/anti_air_flak.h"
#include "game/combat/weapons/bullet.h"
#include "game/scenery/anti_air_view.h"
#include "support/flight_scenes.h"

using namespace flight_test;
using eng::Vec3;

namespace {

// The flak emplacement at the origin (its gun 2 m up) and a target drone that flies straight.
struct Battery {
  // Must stay the first member: site and drone are created in it, and host, gun and view are then
  // looked up in site. Initialisation follows this declaration order.
  World w;
  eng::GameObject& site;
  Target& host;
  AntiAir& gun;
  AntiAirView& view;  // its sound and flash
  eng::GameObject& drone;
  eng::Rigidbody& body;
  std::set<uint64_t> seen;
  // The prefab has to hold a Target, an AntiAir and an AntiAirView, because the lookups are
  // dereferenced unchecked.
  explicit Battery(Vec3 drone_at, Vec3 drone_velocity = {})
      : site(w.instantiate("targets/flak_gun", {0, 0, 0})),
        host(*site.get_component<Target>()),
        gun(*site.get_component_in_children<AntiAir>()),
        view(*site.get_component_in_children<AntiAirView>()),
        drone(w.scene.create_object("Drone")),
        body(*drone.add_component<eng::Rigidbody>()) {
    drone.transform().set_position(drone_at);
    // Without gravity and drag the drone keeps the velocity it is given, so the lead can be worked
    // out exactly.
    body.set_use_gravity(false);
    body.set_drag(0);
    body.set_velocity(drone_velocity);
    // Carries the isDead flag by which the gun learns that its enemy is destroyed.
    drone.add_component<Target>();
    // Set by hand before the first step, as this world has no player for the gun to take by
    // itself.
    gun.enemy = &drone.transform();
  }
  // After a frame of the presenters: the gun's voice plays, its flash shows.
  bool sounding() {
    w.frame();
    return view.GAudio && view.GAudio->is_playing();
  }
  bool flashing() {
    w.frame();
    return view.GunFire && view.GunFire->active_self();
  }
  // Returns only the rounds that appeared since the last call, because each id is remembered in
  // seen. A round that comes and goes between two calls is missed, so tests that need the timing
  // call it after each step.
  int fired() {
    int n = 0;
    for (Bullet* b : w.scene.find_objects_of_type<Bullet>())
      if (seen.insert(b->instance_id()).second) ++n;
    return n;
  }
};

TEST(AntiAir, EngagesOnlyInsideItsRange) {
  // The 2 m make up for the height of the gun, so the drone is 499 m from it here and exactly 500
  // m below. At exactly 500 it already holds its fire.
  Battery in({0, 2 + 499, 0});
  in.w.step();
  EXPECT_TRUE(in.gun.gunOn);
  EXPECT_EQ(in.fired(), 1);
  Battery out({0, 2 + 500, 0});
  out.w.step();
  EXPECT_FALSE(out.gun.gunOn);
  EXPECT_EQ(out.fired(), 0);
}

TEST(AntiAir, FiresWhenItComesOnTargetThenEveryInterval) {
  Battery b({0, 200, 300});
  std::vector<int> pattern;
  for (int k = 0; k < 12; ++k) {
    b.w.step();
    pattern.push_back(b.fired());
  }
  // One entry per step: a round at once, then one every fifth step, or every 0.1 s.
  EXPECT_EQ(pattern, (std::vector<int>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(b.sounding());
  EXPECT_TRUE(b.flashing());
  auto rounds = b.w.scene.find_objects_of_type<Bullet>();
  ASSERT_FALSE(rounds.empty());
  EXPECT_EQ(rounds[0]->strength, b.gun.strength);
  // The round belongs to the emplacement's Target and not to the gun, so hits are reported with
  // that Target as host.
  EXPECT_EQ(rounds[0]->self.get(), &b.host);
}

TEST(AntiAir, LeadsACrossingTargetAndTheAimFollowsWithALag) {
  Battery b({0, 2, 500}, {100, 0, 0});
  // The drone starts 500 m away, where the gun would not engage with its usual range, so the range
  // is widened.
  b.gun.range = 1000;
  Vec3 start = b.drone.transform().position();  // the aim starts on the enemy
  b.w.step();
  // 100 m/s over half a second gives the 50 m. The drone is 500 m off, which means a round speed
  // of 1000 m/s.
  EXPECT_NEAR(b.gun.TargetPosition.x, 50, 1e-3f) << "half a second of flight ahead";
  EXPECT_NEAR(b.gun.TargetPosition.z, 500, 1e-3f);
  // In one step the aim covers the share aimSpeed of the way from its old point to the lead point,
  // so it trails behind a moving lead.
  Vec3 expected = start + (b.gun.TargetPosition - start) * b.gun.aimSpeed;
  EXPECT_NEAR(Vec3::distance(b.gun.AimPosition, expected), 0, 1e-3f);
  // The mount turns about the vertical only; the barrel points at the aim point.
  Vec3 mount_fwd = b.gun.rotor->forward();
  EXPECT_NEAR(mount_fwd.y, 0, 1e-4f);
  Vec3 to_aim = (b.gun.AimPosition - b.gun.turret->position()).normalized();
  // Both vectors have length 1, so a dot product of 1 means that they point the same way.
  EXPECT_NEAR(Vec3::dot(b.gun.turret->forward(), to_aim), 1, 1e-4f);
}

// 300 m is well inside the range, so only the direction can keep the gun from firing.
TEST(AntiAir, OutsideTheFieldOfFireItHoldsFire) {
  Battery b({0, 2, -300});  // straight behind
  b.gun.angleLimit = 0;     // +-90 degrees about its forward axis
  b.w.step(3);
  EXPECT_FALSE(b.gun.gunOn);
  EXPECT_EQ(b.fired(), 0);
}

TEST(AntiAir, AnUnmannedHostNeverFires) {
  Battery b({0, 200, 300});
  b.host.isTurret = false;
  // A copy of the rotation from before the steps. Comparing with it shows that an unmanned mount
  // does not even turn towards a drone it could reach.
  eng::Quat mount = b.gun.rotor->rotation();
  b.w.step(10);
  EXPECT_FALSE(b.gun.game_object().active_self());
  EXPECT_EQ(b.fired(), 0);
  EXPECT_FALSE(b.sounding());
  EXPECT_EQ(b.gun.rotor->rotation(), mount);
}

TEST(AntiAir, FallsSilentWhenItsHostIsDestroyed) {
  Battery b({0, 200, 300});
  b.w.step(3);
  ASSERT_TRUE(b.sounding());
  // Called for its side effect: it marks the rounds already in the air as seen, so that the 0 at
  // the end means no new ones.
  b.fired();
  b.host.isDead = true;
  b.w.step();
  EXPECT_FALSE(b.sounding());
  EXPECT_FALSE(b.flashing());
  // 20 steps would be four more rounds at one every fifth step.
  b.w.step(20);
  EXPECT_EQ(b.fired(), 0);
}

TEST(AntiAir, StopsOnADeadEnemy) {
  Battery b({0, 200, 300});
  b.w.step(2);
  b.drone.get_component<Target>()->isDead = true;
  b.w.step();
  EXPECT_FALSE(b.gun.gunOn);
  EXPECT_FALSE(b.sounding());
}

TEST(AntiAir, AimsAtThePlayerUnlessItIsThePlayersOwnGunner) {
  World w;
  Airplane& player = w.player("planes/test/seaplane", {0, 300, 0});
  // Set before the first step, since a gun whose host has isTurret false is switched off.
  player.isTurret = true;
  eng::GameObject& site = w.instantiate("targets/flak_gun", {0, 0, 0});
  w.step();
  EXPECT_EQ(site.get_component_in_children<AntiAir>()->enemy.get(), &player.transform());
  AntiAir* gunner = player.antiAir[0].get();
  EXPECT_EQ(gunner->self.get(), &player);
  // The same step gives the flak gun the player as its enemy but leaves the player's own gunner
  // without one.
  EXPECT_EQ(gunner->enemy.get(), nullptr);
  EXPECT_TRUE(gunner->game_object().active_self()) << "manned: isTurret";
}

// A gun on the player's side without an enemy of its own stays quiet rather than shooting the
// player: a friendly bomber's tail gunner, a friendly ship's gun; a hostile one takes the player.
TEST(AntiAir, GunsOfThePlayersSideNeverTakeThePlayer) {
  // The aircraft and its place are the same in all rows, so the tag alone decides. The three
  // ending in G spare the player, the two ending in R do not.
  const std::pair<const char*, bool> cases[] = {{"AirG", false}, {"ShipG", false}, {"DotG", false}, {"AirR", true}, {"ShipR", true}};
  for (const auto& [tag, takesPlayer] : cases) {
    SCOPED_TRACE(tag);
    World w;
    Airplane& player = w.player("planes/test/fighter", {0, 300, 0});
    Airplane& bomber = w.computer("planes/test/seaplane", {0, 300, 150});
    bomber.game_object().tag = tag;
    bomber.isTurret = true;
    w.step();
    AntiAir* gunner = bomber.antiAir[0].get();
    ASSERT_TRUE(gunner);
    EXPECT_EQ(gunner->enemy.get() == &player.transform(), takesPlayer);
    w.step(20);
    // Looks at the damage as well as the chosen enemy, so a gun that fires at the player without
    // having picked him would also be caught.
    EXPECT_EQ(player.blood < player.fullblood, takesPlayer) << "hits on the player";
  }
}

TEST(AntiAir, PlayersGunnersTakeTheNearestLiveEnemyOfADestroyObjective) {
  World w;
  Airplane& player = w.player("planes/test/seaplane", {0, 300, 0});
  player.isTurret = true;
  Airplane& far = w.computer("planes/test/fighter", {0, 300, 900});
  // 600 m behind the player against 900 m ahead for the other: distance decides, not direction.
  Airplane& near = w.computer("planes/test/fighter", {0, 300, -600});
  Airplane& beyond = w.computer("planes/test/fighter", {0, 300, 1500});
  Objective o;
  o.type = 1;
  o.enemy = {&far.game_object(), &near.game_object(), &beyond.game_object()};
  // The objective is stored as a copy, so the later change of type has to go through
  // w.gc->objectives and not through o.
  w.gc->objectives = {o};
  player.InitSpec();
  w.step();
  EXPECT_EQ(player.enemy.get(), &near.transform());
  EXPECT_EQ(player.antiAir[0]->enemy.get(), &near.transform());
  near.isDead = true;
  beyond.transform().set_position({0, 300, 2000});
  w.step();
  EXPECT_EQ(player.enemy.get(), &far.transform()) << "the nearest live one";
  far.isDead = true;
  w.step();
  EXPECT_EQ(player.enemy.get(), &far.transform()) << "none left within 1000 m: the choice stays";
  w.gc->objectives[0].type = 0;
  // Cleared by hand because an old choice would otherwise stay, as just shown. Only from null can
  // the test tell that nothing new was picked.
  player.enemy = nullptr;
  w.step();
  EXPECT_EQ(player.enemy.get(), nullptr) << "only during destroy objectives";
}

}  // namespace

namespace {

TEST(AntiAirFlak, BurstsAroundItsObjectEveryTenToSixtySteps) {
  World w;
  eng::GameObject& sky = w.scene.create_object("Flak");
  sky.transform().set_position({100, 800, -50});
  AntiAirFlak* flak = sky.add_component<AntiAirFlak>();
  // load returns a constant template while the field takes a non-constant pointer, hence the cast.
  flak->explosion = &const_cast<eng::GameObject&>(load("effects/flak_burst"));
  std::vector<int> burst_steps;
  for (int k = 0; k < 2000; ++k) {
    eng::GameObject* before = flak->thisExplosion.get();
    w.step();
    // A burst is recognised by thisExplosion pointing to something else than before the step.
    if (flak->thisExplosion.get() != before) {
      burst_steps.push_back(k);
      Vec3 d = flak->pos - sky.transform().position();
      EXPECT_LE(std::hypot(d.x, d.z), 400.0f);
      EXPECT_LE(std::fabs(d.y), 100.0f);
    }
  }
  // Even at the longest wait of 60 steps, 2000 steps give about 33 bursts, so more than 30 is
  // certain whatever waits are drawn.
  ASSERT_GT(burst_steps.size(), 30u);
  for (size_t k = 1; k < burst_steps.size(); ++k) {
    int gap = burst_steps[k] - burst_steps[k - 1];
    EXPECT_GE(gap, 10);
    EXPECT_LE(gap, 60);
  }
}

TEST(AntiAirFlak, ACountBelowZeroStillBursts) {
  World w;
  AntiAirFlak* flak = w.scene.create_object("Flak").add_component<AntiAirFlak>();
  w.step();
  flak->randCount = -4;  // a noise sample a hair below zero
  // Called directly, so that exactly one count is handled. No explosion is set here, so the new
  // wait is what shows that the burst branch ran.
  flak->fixed_update();
  EXPECT_GE(flak->randCount, 9) << "a new wait was drawn";
}

}  // namespace
