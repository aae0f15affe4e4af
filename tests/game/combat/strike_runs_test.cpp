// Whole attacks, headless, with the game's templates: a torpedo run of the player's sinks a
// ship, a computer bomber's run drops a bridge span, the player's rockets wreck a truck of a
// moving convoy, a computer aircraft's gun runs sink a patrol boat. Each flies through the
// aircraft's own controls and release, the weapons' flight and strike, and the targets' rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "game/combat/targets/bridge.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/combat/targets/target_ship.h"
#include "game/combat/weapons/secondary_weapons.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/player_input.h"
#include "support/ai_scenes.h"

using namespace flight_test;
using ai_test::AiWorld;
using eng::Vec3;
using eng::mathf::clamp;

namespace {

// A scripted pilot for the player's aircraft: through the player's controls it holds a height
// and a heading, wings level, and presses the release button when told to.
struct ScriptedPilot {
  Airplane* plane = nullptr;
  float height = 50;
  Vec3 heading{0, 0, 1};
  bool release = false;

  PlayerInput operator()() const {
    PlayerInput in;
    const eng::Transform& t = plane->transform();
    const float climb = plane->Body()->velocity().y;
    in.vertical = clamp(0.02f * (t.position().y - height) + 0.04f * climb, -0.6f, 0.6f);
    Vec3 f = t.forward();
    f.y = 0;
    const float off = Vec3::signed_angle(f.normalized(), heading, Vec3::up());
    const float bank = clamp(0.5f * off, -20.0f, 20.0f);  // degrees, toward the heading
    in.horizontal = clamp(0.05f * (bank - BankOf(t)), -0.6f, 0.6f);
    in.fire2 = release;
    return in;
  }
  // Degrees of bank to the right.
  static float BankOf(const eng::Transform& t) { return -std::asin(clamp(t.right().y, -1.0f, 1.0f)) * 57.2958f; }
};

// Installs the pilot as the player's input for the World's lifetime (the next World's reset
// puts the devices back).
ScriptedPilot& fly_player(Airplane& a) {
  static ScriptedPilot pilot;
  pilot = ScriptedPilot{&a};
  playerInputReader() = [] { return pilot(); };
  return pilot;
}

TEST(StrikeRuns, APlayersTorpedoRunSinksAShip) {
  AiWorld w;
  GameData::gameSave = GAMESAVE{};
  Airplane& a = w.player("planes/plane07", {1000, 40, -600});
  a.InitSpec();
  a.SetGearUp();
  a.control.sec_weapon = SecWeapon::Torpedo;
  a.control.throttle = 0.6f;
  a.Body()->set_velocity({0, 0, 75});
  ScriptedPilot& pilot = fly_player(a);
  pilot.height = 40;
  // A cargo ship crossing the run from left to right, beam-on.
  TargetShip& ship = *w.instantiate("ships/cargo_ship", {900, 0, 420}, eng::Quat::euler(0, 90, 0)).get_component<TargetShip>();
  w.cam->UICamMode = 2;  // the action view, which follows what the player drops
  eng::Ref<Torpedo> torpedo;
  bool released = false, followed = false;
  for (int k = 0; k < 2000 && !ship.isDead; ++k) {
    pilot.release = !released && a.transform().position().z > -180;
    w.step();
    if (!released) {
      auto all = w.scene.find_objects_of_type<Torpedo>();
      if (!all.empty()) torpedo = all[0];
      released = !all.empty();
    }
    if (torpedo && w.cam->bomb.get() == &torpedo->transform()) followed = true;
  }
  ASSERT_TRUE(released);
  EXPECT_TRUE(followed) << "the action view followed the player's torpedo";
  ASSERT_TRUE(ship.isDead) << "the ship at " << ship.blood << " of " << ship.fullblood;
  EXPECT_EQ(GameData::gameSave.shipKills, 1) << "the player's kill";
  EXPECT_EQ(w.cam->bomb.get(), &ship.transform()) << "the view turns to the ship it sank";
  w.step(500);
  EXPECT_LT(ship.transform().position().y, -3) << "sinking";
  EXPECT_NEAR(ship.alpha, 0, 1e-5f) << "its wake gone";
}

// Where a bomb released now from `a` would land, with the bomb's drag, over a surface at y = 0.
Vec3 bomb_fall(const Airplane& a) {
  Vec3 p = a.transform().position() + a.transform().up() * a.BombRack.y, v = a.Body()->velocity();
  while (p.y > 0) {
    v = (v + Vec3{0, -9.81f * 0.02f, 0}) * (1 - 0.05f * 0.02f);
    p += v * 0.02f;
  }
  return p;
}

TEST(StrikeRuns, AComputerBombersRunDropsABridgeSpan) {
  AiWorld w;
  // A bridge of three spans along the bomber's course, over the sea.
  eng::GameObject& bridge = w.instantiate("targets/bridge", {1000, 0, 0}, eng::Quat::euler(0, 90, 0));
  std::vector<Bridge*> spans = bridge.get_components_in_children<Bridge>();
  ASSERT_EQ(spans.size(), 3u);
  Airplane& bomber = ai_test::flying(w, {1000, 160, -1500}, 0, AiState::FollowRoute, 80, "AirR", "planes/plane05");
  bomber.waypoint = {&ai_test::route_point(w, {1000, 160, 3000}, 80)};
  // The run begins when its first bomb, 61 steps into it, would fall short of the first span.
  for (int k = 0; k < 3000 && bomber.ai_state != AiState::BombingRun; ++k) {
    const Vec3 lead = bomber.Body()->velocity() * (61 * 0.02f);
    if (bomb_fall(bomber).z + lead.z > -70) bomber.ai_state = AiState::BombingRun;
    w.step();
  }
  ASSERT_EQ(bomber.ai_state, AiState::BombingRun);
  w.step(1500);
  int fallen = 0;
  for (Bridge* b : spans) {
    if (!b->isDead) continue;
    ++fallen;
    EXPECT_TRUE(b->isWater);
    EXPECT_LT(b->transform().position().y, 2) << "it fell into the water";
    EXPECT_TRUE(b->get_component<eng::Rigidbody>()->is_kinematic()) << "and settled there";
  }
  EXPECT_GE(fallen, 1);
}

TEST(StrikeRuns, ThePlayersRocketsWreckATruckOfAMovingConvoy) {
  AiWorld w;
  // Three trucks 30 m apart driving north along the runway on a long route.
  RouteMesh& road = *w.scene.create_object("Road").add_component<RouteMesh>();
  road.vertices = {{1000, 1500, 0}, {1000, -1900, 0}};  // the world points (-1000, 0, 1500) and back
  std::vector<Car*> convoy;
  for (int k = 0; k < 3; ++k) {
    Car* c = w.instantiate("vehicles/truck", {-1000, 0.1f, -300.0f - 30 * k}).get_component<Car>();
    c->AI_mesh = &road;
    convoy.push_back(c);
  }
  w.step(100);
  const Vec3 lead = convoy[0]->transform().position();
  ASSERT_GT(lead.z, -300) << "the convoy is moving";
  // The fighter dives on the lead truck from behind and above, 300 m out, aiming where it will
  // be when the rockets get there and above it by what they will fall on the way (they fly at
  // 110 m/s gaining 75 m/s a second; they leave sinking at 1 m/s).
  Airplane& a = w.player("planes/test/fighter", lead + Vec3{0, 150, -260});
  a.SetGearUp();
  a.control.sec_weapon = SecWeapon::Rockets;
  const float range = Vec3::distance(a.transform().position(), lead);
  const float t = (-110 + std::sqrt(110 * 110 + 4 * 37.5f * range)) / (2 * 37.5f);
  const Vec3 aim = lead + Vec3{0, 0.5f * 9.81f * t * t + t, 16 * t};
  a.transform().look_at(aim);
  a.Body()->set_velocity((aim - a.transform().position()).normalized() * 110);
  fly_player(a).height = -100;  // nose down all the way
  for (int k = 0; k < 20; ++k) {
    a.control.bombdrop = true;  // the salvo: four rockets, five steps apart
    w.step();
  }
  w.step(120);
  EXPECT_TRUE(convoy[0]->isDead) << "the lead truck";
  int driving = 0;
  for (Car* c : convoy)
    if (!c->isDead && c->transform().inverse_transform_direction(c->Body()->velocity()).z > 10) ++driving;
  EXPECT_GE(driving, 1) << "the rest drive on";
  EXPECT_EQ(GameData::gameSave.carKills, 1) << "the player's kill";
}

TEST(StrikeRuns, AComputerAircraftsGunRunsSinkAPatrolBoat) {
  AiWorld w;
  RouteMesh& loop = *w.scene.create_object("Loop").add_component<RouteMesh>();
  loop.vertices = {{-1500, 1500, 0}, {-2500, 1500, 0}, {-2500, -500, 0}, {-1500, -500, 0}};
  TargetShip& boat = *w.instantiate("ships/patrol_boat", {1500, 0, -500}).get_component<TargetShip>();
  boat.AI_mesh = &loop;
  Airplane& attacker = ai_test::flying(w, {1500, 400, -3500}, 0, AiState::GroundAttack, 110);
  attacker.waypoint = {&boat.transform(), &ai_test::route_point(w, {0, 500, -5000})};
  int k = 0;
  for (; k < 15000 && !boat.isDead; ++k) w.step();
  EXPECT_TRUE(boat.isDead) << "after " << k << " steps the boat has " << boat.blood;
  EXPECT_FALSE(attacker.isDead);
  EXPECT_EQ(GameData::gameSave.shipKills, 0) << "not the player's kill";
}

}  // namespace
