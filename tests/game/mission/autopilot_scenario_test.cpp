// The mission pilot in scenarios built in code (support/pilot_scenes.h): duels against each of
// the game's computer fighters from the duel report's start geometries, and an escort whose
// bomber is attacked, a boss fight, and runs with each secondary weapon on the targets that
// call for it. Each flight is a real mission (its objectives, the controller's loop, the
// player's control) with the pilot holding the player's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "game/combat/targets/bridge.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/combat/targets/route_mesh.h"
#include "game/combat/targets/target_ship.h"
#include "game/combat/weapons/anti_air.h"
#include "game/flight/airplane.h"
#include "game/flight/plane_control.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission_choice.h"
#include "game/mission/survival_table.h"
#include "game/record/physics_layers.h"
#include "support/flight_scenes.h"
#include "support/physics_scenes.h"
#include "support/pilot_scenes.h"

using eng::Vec3;
using pilot_test::PilotRange;

namespace {

// The game's fighters: the first of each side, the float fighter, the carrier fighter, the
// fighter-bomber of the training campaign, the heavy twin and the late fighters of both sides.
constexpr int kFighters[] = {0, 1, 2, 3, 4, 6, 8, 9};
constexpr float kDuelSeconds = 240;
constexpr int kStepsPerSecond = 50;

enum class DuelEnd { Won, ShotDown, Crashed, Neither };

struct Duel {
  DuelEnd end = DuelEnd::Neither;
  float seconds = 0;
  float healthLeft = 0;  // of the player's aircraft, 0..1
};

// The player and a computer fighter of the same template with its table figures, from the
// start drawn from `seed`, until one is down or the fight's time limit ends the flight.
Duel FlyDuel(int plane, uint64_t seed) {
  PilotRange range(plane, pilot_test::TableFigures(plane));
  const pilot_test::DuelStart s = pilot_test::DrawDuelStart(seed);
  range.Place(s.first, s.firstHeading, s.firstSpeed);
  Objective& fight = range.w.add(ObjectiveType::Destroy, 10);
  Airplane& enemy = range.Aircraft(plane, s.second, s.secondHeading, s.secondSpeed, AiState::Chase, "AirR");
  fight.enemy = {&enemy.game_object()};
  fight.targets = fight.enemy;
  fight.timeLimit = kDuelSeconds;
  range.w.add(ObjectiveType::Accomplished);
  range.Launch();
  const int steps = range.FlyToTheEnd(static_cast<int>(kDuelSeconds + 30) * kStepsPerSecond);
  Duel d;
  d.seconds = static_cast<float>(steps) / kStepsPerSecond;
  const Airplane& me = range.w.player();
  d.healthLeft = me.fullblood > 0 ? static_cast<float>(me.blood) / static_cast<float>(me.fullblood) : 0;
  if (range.state() == GameState::Accomplished) d.end = DuelEnd::Won;
  else if (me.isDead) d.end = me.isWater || me.height < 30 ? DuelEnd::Crashed : DuelEnd::ShotDown;
  return d;
}

// Each fighter against its twin from the first start geometries: the pilot wins most of them.
TEST(PilotScenario, DuelsAgainstEachComputerFighter) {
  constexpr uint64_t kSeeds = 3;
  for (int plane : kFighters) {
    SCOPED_TRACE("plane " + std::to_string(plane));
    int won = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const Duel d = FlyDuel(plane, seed);
      won += d.end == DuelEnd::Won;
      EXPECT_NE(d.end, DuelEnd::Crashed) << "seed " << seed << ": flew into the sea";
    }
    EXPECT_GE(won, 2) << "won " << won << " of " << kSeeds;
  }
}

// The win share against each computer fighter from 50 start geometries: a table, no verdict.
//   build/release/tests/game/mission/test_mission_pilot --gtest_also_run_disabled_tests
//     --gtest_filter='*DuelReport*'
TEST(PilotScenario, DISABLED_DuelReport) {
  constexpr uint64_t kSeeds = 50;
  std::printf("plane  won  shot down  crashed  neither  win share  time to win s (quartiles)  health left\n");
  for (int plane : kFighters) {
    int counts[4] = {};
    std::vector<float> times;
    float health = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const Duel d = FlyDuel(plane, seed);
      counts[static_cast<int>(d.end)] += 1;
      if (d.end == DuelEnd::Won) {
        times.push_back(d.seconds);
        health += d.healthLeft;
      }
    }
    std::sort(times.begin(), times.end());
    auto q = [&](float f) { return times.empty() ? 0.0f : times[static_cast<size_t>(f * static_cast<float>(times.size() - 1))]; };
    const int won = counts[static_cast<int>(DuelEnd::Won)];
    std::printf("%5d  %3d  %9d  %7d  %7d  %8.0f%%  %8.0f / %.0f / %.0f  %10.0f%%\n", plane, won,
                counts[static_cast<int>(DuelEnd::ShotDown)], counts[static_cast<int>(DuelEnd::Crashed)],
                counts[static_cast<int>(DuelEnd::Neither)], 100.0f * static_cast<float>(won) / kSeeds, q(0.25f), q(0.5f),
                q(0.75f), won ? 100.0f * health / static_cast<float>(won) : 0.0f);
  }
}

// An escorted bomber attacked by two fighters that go for it, not for us: the pilot stays with
// the bomber and shoots the attackers down before they get it. As a protect objective (the
// flight fails with the bomber) and as a course measured from the bomber (a waypoint objective
// with the bomber in its enemy list, the attackers not in any list), with the attackers coming
// from ahead, from the side, from behind and from above.
TEST(PilotScenario, EscortUnderAttack) {
  struct Case {
    const char* name;
    int objective;    // ObjectiveType::Protect or Waypoint
    Vec3 attackers;   // where they come from, from the bomber's start
    float heading;    // their heading
  };
  const Case cases[] = {
      {"protect, from ahead", ObjectiveType::Protect, {0, 100, 4500}, 180},
      {"protect, from the side", ObjectiveType::Protect, {4000, 0, 1500}, 270},
      {"protect, from behind", ObjectiveType::Protect, {-600, 200, -4000}, 0},
      {"protect, from above", ObjectiveType::Protect, {500, 1200, 3500}, 180},
      {"course, from ahead", ObjectiveType::Waypoint, {0, 100, 4500}, 180},
      {"course, from the side", ObjectiveType::Waypoint, {-4000, 0, 1500}, 90},
  };
  constexpr int kPlayerPlane = 0;
  constexpr int kBomberPlane = 7;   // the torpedo bomber: big and slow
  constexpr int kAttackerPlane = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PilotRange range(kPlayerPlane, pilot_test::TableFigures(kPlayerPlane));
    const Vec3 bomberAt{0, 600, 0};
    range.Place(bomberAt + Vec3{250, 60, -500}, 0, 80);
    Airplane& bomber = range.Aircraft(kBomberPlane, bomberAt, 0, 70, AiState::FollowRoute, "AirG");
    bomber.waypoint = {&range.w.marker(bomberAt + Vec3{0, 0, 12000}, "Route"), &range.w.marker(bomberAt + Vec3{0, 0, 24000}, "Route")};
    for (eng::Ref<eng::Transform>& wp : bomber.waypoint) wp->set_local_scale({1, 1, 70});
    const bool protect = c.objective == ObjectiveType::Protect;
    std::vector<eng::Ref<eng::GameObject>> attackers;
    for (float side : {-60.0f, 60.0f}) {
      Airplane& a = range.Aircraft(kAttackerPlane, bomberAt + c.attackers + Vec3{side, 0, 0}, c.heading, 90, AiState::Chase,
                                   "AirR", !protect);
      a.enemy = &bomber.transform();
      a.ai_strenthR = 0.3f;  // as the raiders of the campaign's first mission
      a.ai_strenthP = 0.15f;
      attackers.emplace_back(&a.game_object());
    }
    Objective& task = range.w.add(c.objective, 10);
    task.timeLimit = 240;
    if (protect) {
      task.enemy = attackers;
      task.friendly = {&bomber.game_object()};
      task.gearState = 1;  // the flight fails with the bomber
      task.targets = attackers;
    } else {
      task.waypoint = &range.w.marker(bomberAt + Vec3{0, 0, 14000});
      task.radius = 400;
      task.enemy = {&bomber.game_object()};
      task.targets = task.enemy;
    }
    range.w.add(ObjectiveType::Accomplished);
    range.Launch();
    const eng::Ref<Airplane> kept(&bomber);
    range.FlyToTheEnd(260 * kStepsPerSecond);
    EXPECT_EQ(range.state(), GameState::Accomplished) << range.w.gc->lastFailReason;
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isDead) << "the bomber was lost";
    int down = 0;
    for (const auto& a : attackers) down += !a || a->get_component<Target>()->isDead;
    EXPECT_EQ(down, 2) << "attackers left";
  }
}

// Bombers on their way with green rear gunners (half the rate of fire, a poor lead): an armoured
// torpedo bomber alone, as the first meeting with the Grey Heron has it, against the float
// fighter, and a formation of three light bombers whose gunners cover each other, as the first
// bomber raid has them, against the first fighter (each at its mission's figures). The pilot
// goes in close astern of the lone one through its gunner's fire (it would hurt it little before
// the bomber goes down), where passes from ahead take too long against its armour; it keeps out
// of the formation's reach until it can do the same; and it lives through both.
TEST(PilotScenario, BombersWithGreenGunners) {
  struct Case {
    const char* name;
    int player;
    std::array<float, 4> figures;
    int bomber;
    std::array<float, 4> bomberFigures;
    int bombers;
    float seconds;  // the time limit
  };
  const Case cases[] = {
      {"an armoured torpedo bomber", 2, {0.24f, 0.28f, 0.32f, 0.28f}, 7, {0.3f, 0.2f, 0.6f, 0.25f}, 1, 150},
      {"a formation of three", 0, {0.24f, 0.26f, 0.2f, 0.18f}, 5, {0.36f, 0.32f, 0.28f, 0.32f}, 3, 300},
  };
  constexpr int kGreenInterval = 8;
  constexpr float kGreenAccuracy = 0.6f;
  const Vec3 slots[] = {{0, 900, 3000}, {-80, 910, 3080}, {80, 890, 3080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PilotRange range(c.player, c.figures);
    range.Place({-2500, 1000, -3000}, 0, 90);
    eng::Transform& route = range.w.marker({0, 900, -30000}, "Route");
    route.set_local_scale({1, 1, 65});
    std::vector<eng::Ref<eng::GameObject>> bombers;
    for (int k = 0; k < c.bombers; ++k) {
      Airplane& b = range.Aircraft(c.bomber, slots[k], 180, 65, AiState::FollowRoute, "AirR", true, c.bomberFigures.data());
      b.waypoint = {&route};
      for (auto& gun : b.antiAir)
        if (AntiAir* g = gun.get()) {
          g->interval = kGreenInterval;
          g->accuracy = kGreenAccuracy;
        }
      bombers.emplace_back(&b.game_object());
    }
    Objective& raid = range.w.add(ObjectiveType::Destroy, 10);
    raid.enemy = bombers;
    raid.targets = bombers;
    raid.timeLimit = c.seconds;
    range.w.add(ObjectiveType::Accomplished);
    range.Launch();
    const int steps = range.FlyToTheEnd(static_cast<int>(c.seconds + 20) * kStepsPerSecond);
    int down = 0;
    for (const auto& b : bombers) down += !b || b->get_component<Target>()->isDead;
    EXPECT_FALSE(range.w.player().isDead) << "shot down";
    if (c.bombers == 1) {
      EXPECT_EQ(range.state(), GameState::Accomplished) << range.w.gc->lastFailReason;
    }
    std::printf("%s, green gunners: %d of %d down after %.0f s, %d of %d hit points left\n", c.name, down, c.bombers,
                static_cast<float>(steps) / kStepsPerSecond, range.w.player().blood, range.w.player().fullblood);
  }
}

// A wingman after the same enemy as ours, close behind us: its rounds come through us unless we
// step out of its line. The enemy flies a route and never fires, so every hit point we lose is
// the wingman's. From dead astern of us, and from a little to one side.
TEST(PilotScenario, KeepsOutOfAWingmansFire) {
  struct Case {
    const char* name;
    Vec3 wingman;  // from the player's start
  };
  const Case cases[] = {
      {"dead astern", {0, 0, -150}},
      {"astern and to the side", {30, 8, -140}},
  };
  constexpr int kPlane = 4;
  constexpr float kSeconds = 90;
  // The enemy armoured enough to outlast the wingman's first bursts, and near enough to it
  // that it fires from the start.
  const float armoured[] = {0.3f, 0.3f, 1.0f, 0.3f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PilotRange range(kPlane, pilot_test::TableFigures(kPlane));
    const Vec3 start{0, 1200, 0};
    range.Place(start, 0, 100);
    eng::Transform& route = range.w.marker(start + Vec3{0, 0, 30000}, "Route");
    route.set_local_scale({1, 1, 70});
    Airplane& enemy = range.Aircraft(kPlane, start + Vec3{0, 0, 250}, 0, 70, AiState::FollowRoute, "AirR", true, armoured);
    enemy.waypoint = {&route};
    Airplane& wingman = range.Aircraft(kPlane, start + c.wingman, 0, 100, AiState::Chase, "AirG");
    wingman.enemy = &enemy.transform();
    Objective& fight = range.w.add(ObjectiveType::Destroy, 10);
    fight.enemy = {&enemy.game_object()};
    fight.targets = fight.enemy;
    fight.timeLimit = kSeconds;
    range.w.add(ObjectiveType::Accomplished);
    range.Launch();
    range.FlyToTheEnd(static_cast<int>(kSeconds + 10) * kStepsPerSecond);
    EXPECT_EQ(range.state(), GameState::Accomplished) << range.w.gc->lastFailReason;
    EXPECT_EQ(range.w.player().blood, range.w.player().fullblood) << "hit by the wingman";
  }
}

struct BossEnd {
  bool won = false;
  bool bomberDown = false;  // the aircraft that does not come back
  bool alive = false;       // the player's aircraft at the end
  float seconds = 0;
  int revivals = 0;
  int escortHits = 0;  // steps in which one of the escort lost hit points
  std::string reason;
};

// A boss fight: a bomber on its way and two escort fighters, which come back at their respawn
// point 300 steps after they are shot down while the fight lasts; the bomber and its escort
// start `turn` degrees round the player's start.
BossEnd FlyBossFight(float turn = 0) {
  constexpr int kPlayerPlane = 4, kBossPlane = 5, kEscortPlane = 1;
  const eng::Quat round = eng::Quat::euler(0, turn, 0);
  PilotRange range(kPlayerPlane, pilot_test::TableFigures(kPlayerPlane));
  range.Place({0, 900, 0}, 0, 90);
  Airplane& boss = range.Aircraft(kBossPlane, round * Vec3{300, 800, 3500}, 180 + turn, 75, AiState::FollowRoute, "AirR", false);
  boss.waypoint = {&range.w.marker(round * Vec3{300, 800, -20000}, "Route")};
  boss.waypoint[0]->set_local_scale({1, 1, 75});
  std::vector<eng::Ref<Airplane>> escort;
  for (float side : {-150.0f, 150.0f}) {
    Airplane& e = range.Aircraft(kEscortPlane, round * Vec3{300 + side, 850, 3700}, 180 + turn, 90, AiState::Chase, "AirR", false);
    e.type = TargetType::RespawningAircraft;
    eng::Transform& back = range.w.marker(round * Vec3{300 + side, 900, 6000}, "Respawn");
    back.set_rotation(eng::Quat::euler(0, 180 + turn, 0));
    back.set_local_scale({1, 1, 90});
    e.rebornPoint = &back;
    escort.emplace_back(&e);
  }
  Objective& fight = range.w.add(ObjectiveType::Boss, 10);
  fight.enemy = {&boss.game_object(), &escort[0]->game_object(), &escort[1]->game_object()};
  fight.targets = fight.enemy;
  fight.timeLimit = 300;
  range.w.add(ObjectiveType::Accomplished);
  range.Launch();
  const eng::Ref<Airplane> bomber(&boss);
  BossEnd end;
  std::vector<int> bloodBefore(escort.size());
  for (int n = 0; n < 320 * kStepsPerSecond && range.state() == GameState::Flying; ++n) {
    for (size_t i = 0; i < escort.size(); ++i) bloodBefore[i] = escort[i] ? escort[i]->blood : 0;
    range.Step();
    end.bomberDown |= !bomber || bomber->isDead;
    for (size_t i = 0; i < escort.size(); ++i)
      if (escort[i] && escort[i]->blood < bloodBefore[i]) end.escortHits += 1;
  }
  end.won = range.state() == GameState::Accomplished;
  end.alive = !range.w.player().isDead;
  end.seconds = static_cast<float>(range.w.gc->frame_i) / kStepsPerSecond;
  for (const auto& e : escort) end.revivals += e ? e->revivals : 0;
  end.reason = range.w.gc->lastFailReason;
  return end;
}

// The objective is won only with all of them down at once. From starts turned about the player,
// the pilot shoots the bomber down, keeping out of its rear gunner's arc and coming in from
// ahead, where only its own guns could bear, and it flies a route: it does not fire them; and it
// lives through the fight. (Finishing the escort, both down within the 300 steps one takes to
// come back, it manages only from a few starts: the report below.)
TEST(PilotScenario, BossFightShootsTheBomberDownAndLives) {
  int down = 0, alive = 0, won = 0, flown = 0;
  for (float turn = 0; turn < 360; turn += 30) {
    const BossEnd end = FlyBossFight(turn);
    flown += 1;
    down += end.bomberDown;
    alive += end.alive;
    won += end.won;
  }
  EXPECT_GE(6 * down, 5 * flown) << "the bomber shot down from " << down << " of " << flown << " starts";
  EXPECT_GE(6 * alive, 5 * flown) << "alive at the end from " << alive << " of " << flown << " starts";
  std::printf("boss fight: the bomber down from %d of %d starts, alive from %d, won from %d\n", down, flown, alive, won);
}

// The boss fight from starts turned every 30 degrees about the player, start by start: a
// table, no verdict.
//   build/release/tests/game/mission/test_mission_pilot --gtest_also_run_disabled_tests
//     --gtest_filter='*BossReport*'
TEST(PilotScenario, DISABLED_BossReport) {
  std::printf("turn  result  bomber  player  after s  escort hit  escort back  reason\n");
  int won = 0, flown = 0;
  for (float turn = 0; turn < 360; turn += 30) {
    const BossEnd end = FlyBossFight(turn);
    flown += 1;
    won += end.won;
    std::printf("%4.0f  %-6s  %-6s  %-6s  %7.0f  %10d  %11d  %s\n", turn, end.won ? "won" : "lost", end.bomberDown ? "down" : "flying",
                end.alive ? "alive" : "down", end.seconds, end.escortHits, end.revivals, end.reason.c_str());
  }
  std::printf("won %d of %d\n", won, flown);
}

// A closed route through world points (a route's vertex (x, y, z) is the world point (-x, z, y)).
RouteMesh& Route(eng::Scene& scene, std::initializer_list<Vec3> points) {
  RouteMesh* r = scene.create_object("Route").add_component<RouteMesh>();
  for (Vec3 p : points) r->vertices.push_back({-p.x, p.z, p.y});
  return *r;
}

enum class StrikeKind { Ship, Span, Vehicles, Huts };

struct StrikeCase {
  const char* name;
  int plane;
  int weapon;        // SecWeapon
  StrikeKind kind;
  const char* what;  // the target's template
  Vec3 at;           // where it starts (the player starts at the origin, heading +z)
  float heading;     // the way it is going
  int count = 1;     // vehicles: a convoy of this many, one behind the other
};

struct StrikeEnd {
  bool destroyed = false;
  float seconds = 0;
  int releases = 0;
};

constexpr float kStrikeSeconds = 300;
constexpr float kConvoySpacing = 16;  // metres between the vehicles of a convoy
constexpr float kHutSpacing = 130;    // metres between the huts of a gunnery range

// A strike as a destroy objective of its targets, with the target's start turned `turn` degrees
// about the player's start and its heading turned `heading` degrees more.
StrikeEnd FlyStrike(const StrikeCase& c, float turn = 0, float heading = 0) {
  PilotRange range(c.plane, pilot_test::TableFigures(c.plane));
  range.Place({0, 600, 0}, 0, 90);
  const Vec3 at = eng::Quat::euler(0, turn, 0) * c.at;
  const eng::Quat facing = eng::Quat::euler(0, c.heading + turn + heading, 0);
  const Vec3 ahead = facing * Vec3{0, 0, 1};
  const Vec3 side{ahead.z, 0, -ahead.x};
  std::vector<eng::Ref<eng::GameObject>> targets;
  switch (c.kind) {
    case StrikeKind::Ship: {
      eng::GameObject& thing = range.w.scene.instantiate(flight_test::load(c.what), at, facing);
      auto* ship = thing.get_component<TargetShip>();
      EXPECT_TRUE(ship);
      if (!ship) return {};
      ship->AI_mesh = &Route(range.w.scene, {at + ahead * 3000, at + ahead * 3000 + side * 3000, at + side * 3000, at});
      targets.emplace_back(&thing);
      break;
    }
    case StrikeKind::Span: {
      eng::GameObject& thing = range.w.scene.instantiate(flight_test::load(c.what), at, facing);
      std::vector<Bridge*> spans = thing.get_components_in_children<Bridge>();
      EXPECT_EQ(spans.size(), 3u);
      if (spans.size() != 3) return {};
      targets.emplace_back(&spans[1]->game_object());
      break;
    }
    case StrikeKind::Vehicles: {
      eng::test::static_box(range.w.scene, {at.x, -0.5f, at.z}, {3000, 1, 3000}, Layers::Ground, "Field");
      RouteMesh& road = Route(range.w.scene, {at + ahead * 600, at + ahead * 600 + side * 600, at + side * 600, at});
      for (int k = 0; k < c.count; ++k) {
        eng::GameObject& thing = range.w.scene.instantiate(flight_test::load(c.what), at - ahead * (kConvoySpacing * static_cast<float>(k)), facing);
        auto* vehicle = thing.get_component<GroundVehicle>();
        EXPECT_TRUE(vehicle);
        if (!vehicle) return {};
        vehicle->AI_mesh = &road;
        targets.emplace_back(&thing);
      }
      break;
    }
    case StrikeKind::Huts: {
      // A range of huts, one beside the other across the heading and staggered along it.
      eng::test::static_box(range.w.scene, {at.x, -0.5f, at.z}, {3000, 1, 3000}, Layers::Ground, "Field");
      for (int k = 0; k < c.count; ++k) {
        const float across = kHutSpacing * (static_cast<float>(k) - 0.5f * static_cast<float>(c.count - 1));
        const Vec3 spot = at + side * across + ahead * (k % 2 == 0 ? 0.0f : 0.5f * kHutSpacing);
        targets.emplace_back(&range.w.scene.instantiate(flight_test::load(c.what), spot, facing));
      }
      break;
    }
  }
  Objective& strike = range.w.add(ObjectiveType::Destroy, 10);
  strike.enemy = targets;
  strike.targets = targets;
  strike.timeLimit = kStrikeSeconds;
  range.w.add(ObjectiveType::Accomplished);
  range.w.mission->sec_weapon = c.weapon;
  range.Launch();
  StrikeEnd end;
  int steps = 0;
  for (; steps < static_cast<int>(kStrikeSeconds + 20) * kStepsPerSecond && range.state() == GameState::Flying; ++steps) {
    const int before = range.w.player().bombCount;
    range.Step();
    end.releases += range.w.player().bombCount > before;
  }
  end.destroyed = range.state() == GameState::Accomplished;
  end.seconds = static_cast<float>(steps) / kStepsPerSecond;
  return end;
}

// Runs with the secondary weapons on the targets they are for: a torpedo run on a cargo ship
// sailing its route, dive bombing a destroyer under way, a level bombing run on a bridge span
// (armoured beyond any gun), rocket runs on a truck driving a road and on a convoy of four, and
// gun runs on a range of three huts a little apart, taken one after the other in few passes.
const StrikeCase kStrikes[] = {
    {"torpedo, a cargo ship under way", 7, SecWeapon::Torpedo, StrikeKind::Ship, "ships/cargo_ship", {1500, 0, 6000}, 270},
    {"dive bombs, a destroyer under way", 5, SecWeapon::Bomb, StrikeKind::Ship, "ships/destroyer", {-1200, 0, 6000}, 90},
    {"level bombs, a bridge span", 5, SecWeapon::Bomb, StrikeKind::Span, "targets/bridge", {0, 0, 6000}, 90},
    {"rockets, a truck on the road", 4, SecWeapon::Rockets, StrikeKind::Vehicles, "vehicles/truck", {-300, 0, 5000}, 90},
    {"rockets, a convoy of four trucks", 4, SecWeapon::Rockets, StrikeKind::Vehicles, "vehicles/truck", {-300, 0, 5000}, 90, 4},
    {"guns, three range huts", 4, SecWeapon::GunsOnly, StrikeKind::Huts, "maps/parts/target_hut", {-300, 0, 5000}, 90, 3},
};

// Each strike from its own start: the pilot releases the weapon and destroys the targets in time.
TEST(PilotScenario, StrikesWithEachSecondaryWeapon) {
  for (const StrikeCase& c : kStrikes) {
    SCOPED_TRACE(c.name);
    const StrikeEnd end = FlyStrike(c);
    EXPECT_TRUE(end.destroyed) << "not destroyed in " << kStrikeSeconds << " s";
    if (c.weapon != SecWeapon::GunsOnly) {
      EXPECT_GE(end.releases, 1) << "never released its weapon";
    }
    std::printf("%s: %s after %.0f s, %d releases\n", c.name, end.destroyed ? "destroyed" : "missed", end.seconds, end.releases);
  }
}

// Each strike from starts turned about the player every 45 degrees, the target heading its own
// way or the other: a table of the share destroyed in time, no verdict.
//   build/release/tests/game/mission/test_mission_pilot --gtest_also_run_disabled_tests
//     --gtest_filter='*StrikeReport*'
TEST(PilotScenario, DISABLED_StrikeReport) {
  std::printf("%-34s  destroyed  time s (quartiles)  releases\n", "strike");
  for (const StrikeCase& c : kStrikes) {
    std::vector<float> times;
    int flown = 0, releases = 0;
    for (float turn = 0; turn < 360; turn += 45)
      for (float heading : {0.0f, 180.0f}) {
        const StrikeEnd end = FlyStrike(c, turn, heading);
        flown += 1;
        releases += end.releases;
        if (end.destroyed) times.push_back(end.seconds);
      }
    std::sort(times.begin(), times.end());
    auto q = [&](float f) { return times.empty() ? 0.0f : times[static_cast<size_t>(f * static_cast<float>(times.size() - 1))]; };
    std::printf("%-34s  %3zu of %2d  %5.0f / %.0f / %.0f  %8.1f\n", c.name, times.size(), flown, q(0.25f), q(0.5f), q(0.75f),
                static_cast<float>(releases) / static_cast<float>(flown));
  }
}

// A small survival map: eight spawn points on a ring 3 km out, an opening placement, then the
// wave intro and fight the game loops. The pilot lives through the first five waves (the game's
// own table: planes 0 to 4, one at a time) and the run goes on.
TEST(PilotScenario, LivesThroughFiveSurvivalWaves) {
  constexpr int kPlayerPlane = 0;
  constexpr int kWaves = 5;
  PilotRange range(kPlayerPlane, pilot_test::TableFigures(kPlayerPlane));
  range.Place({0, 1200, 0}, 0, 100);
  range.w.mission->survivalWaves = SurvivalWaveTable();
  for (int k = 0; k < 8; ++k) {
    const float bearing = 45.0f * static_cast<float>(k);
    eng::Transform& spawn = range.w.marker(eng::Quat::euler(0, bearing, 0) * Vec3{0, 0, 3000} + Vec3{0, 1000, 0}, "Spawn");
    spawn.set_rotation(eng::Quat::euler(0, bearing + 180, 0));
    spawn.set_local_scale({1, 1, 90});
    range.w.mission->enemyTrans.emplace_back(&spawn);
  }
  range.w.add(ObjectiveType::SurvivalIntro, 121);
  range.w.add(ObjectiveType::SurvivalFight);
  range.w.store->set_int(LaunchKeyName::GameMode, kSurvivalMode);
  range.Launch();
  int steps = 0;
  for (; steps < 600 * kStepsPerSecond && range.state() == GameState::Flying && range.w.gc->wave < kWaves; ++steps) range.Step();
  std::printf("survival: %d waves cleared in %.0f s, %d kills, %s\n", range.w.gc->wave, static_cast<float>(steps) / kStepsPerSecond,
              range.w.gc->planeKills, range.state() == GameState::Flying ? "still flying" : range.w.gc->lastFailReason.c_str());
  EXPECT_GE(range.w.gc->wave, kWaves);
  EXPECT_EQ(range.state(), GameState::Flying) << range.w.gc->lastFailReason;
}

}  // namespace
