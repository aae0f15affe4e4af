// The authored missions flown for real: the "Mission" scene loaded by name as the game loads
// it, its controller reading the launch keys from the store, running headless one fixed step
// per frame. What the content promises only shows here: the player's aircraft spawns where
// objective 0 puts it and stays there, the raiders of the dogfight appear and go for the
// player, the wingman joins in, a free flight is flown round its home field by the mission
// pilot, and a launch that names a mission nobody has written yet is refused with a message
// instead of a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/kv_store.h"
#include "game/combat/targets/target.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/airplane.h"
#include "game/mission/autopilot.h"
#include "game/mission/flight_run.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission.h"
#include "game/scenery/sky.h"
#include "support/flight_scenes.h"

namespace {

using flight_test::assets;

// One flight of the campaign's first mission, the dogfight, and what happened in it.
struct Dogfight {
  int fightStarts = -1, appeared = -1, firstHitOnBandit = -1, firstHitOnFriend = -1, steps = 0, state = 0;
  bool chasedPlayer = false, chasedWingman = false, wingmanDown = false;
  int banditsDown = 0;
  std::string failReason;
};

// A start of the dogfight moved from the authored one: our pair (the player and the wingman)
// turned about the player's position by `heading` degrees and raised by `height` metres, and the
// raiders raised by `raiders` metres and moved `across` metres to their right.
struct StartVariation {
  float heading = 0, height = 0, raiders = 0, across = 0;
};

// How the mission pilot did in the dogfight.
struct PilotedDogfight {
  int state = 0, steps = 0, kills = 0, hpLeft = 0, hpFull = 0;
  bool wingmanAlive = false;
  float fightSeconds = 0;
  std::string failReason;
};

// The first fighter with no upgrades: what a new pilot of the campaign flies.
constexpr float kFirstFighter[4] = {0.16f, 0.18f, 0.16f, 0.14f};

class MissionFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    flight_test::reset_world();
    pilot::InstallPilotRoutines();  // as the game does at start: the computer pilots fly
    eng::set_key_value_store(store.get());
    GameData::store = store.get();
    GameData::gameSaveExists = false;
    eng::set_asset_library(&assets());
    engine.set_headless(true);
    engine.set_loader(&loader);
    engine.on_scene_loaded([](eng::Scene& scene) { scene.system<eng::PhysicsWorld>(); });
  }
  void TearDown() override {
    engine.scene().clear_for_load();
    eng::set_asset_library(nullptr);
    GameData::store = nullptr;
    eng::set_key_value_store(nullptr);
  }

  // Launches the flight the menu would launch for these values.
  GameControl& Launch(int gameMode, int mission, int controlMode = 0) {
    store->set_int(LaunchKeyName::GameMode, gameMode);
    store->set_int(gameMode == 2 ? LaunchKeyName::MissionID2 : gameMode == 1 ? LaunchKeyName::MissionID1
                                                                             : LaunchKeyName::MissionID0,
                   mission);
    store->set_int(LaunchKeyName::MapID, mission);
    store->set_int(LaunchKeyName::ControlMode, controlMode);
    EXPECT_TRUE(engine.load_scene_now("Mission"));
    GameControl* gc = engine.scene().find_object_of_type<GameControl>(true);
    if (!gc) throw std::runtime_error("the Mission scene holds no GameControl");
    return *gc;
  }
  void Fly(int steps) {
    for (int k = 0; k < steps; ++k) engine.frame(0);
  }
  // By name anywhere in the scene, waiting (inactive) objects too.
  eng::Transform* Find(const std::string& name) {
    std::function<eng::Transform*(eng::Transform&)> walk = [&](eng::Transform& t) -> eng::Transform* {
      if (t.game_object().name == name) return &t;
      for (eng::Transform* c : t.children())
        if (eng::Transform* hit = walk(*c)) return hit;
      return nullptr;
    };
    for (eng::GameObject* root : engine.scene().root_objects())
      if (eng::Transform* hit = walk(root->transform())) return hit;
    return nullptr;
  }

  Dogfight FlyDogfight(int planeID, const float (&figures)[4], float bank, int stepLimit);
  PilotedDogfight FlyPilotedDogfight(const StartVariation& v);

  std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::in_memory();
  eng::AssetSceneLoader loader{assets()};
  eng::Engine engine;
};

bool Finite(eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every authored mission of the training campaign and its stick variants: set up, flying after
// the fade, the player where objective 0 put him, nothing refused or failed in 300 steps.
TEST_F(MissionFlight, TrainingMissionsSetUpAndFlyHeadless) {
  struct Case {
    int mission, controlMode;
    const char* resource;
  };
  const Case cases[] = {{0, 0, "training00"}, {1, 0, "training01"}, {2, 0, "training02"},
                        {3, 0, "training03"}, {4, 0, "training04"}, {0, 1, "training00_stick"},
                        {1, 1, "training01_stick"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    GameControl& gc = Launch(0, c.mission, c.controlMode);
    ASSERT_TRUE(gc.refusedMission.empty()) << gc.refusedMission;
    ASSERT_TRUE(gc.player && gc.mission);
    EXPECT_EQ(gc.mission->texts, c.resource);
    const eng::Vec3 start = gc.objectives[0].initTrans->position();
    Fly(300);
    EXPECT_EQ(gc.gameState, 2) << (gc.lastFailReason.empty() ? "" : "failed: " + gc.lastFailReason);
    EXPECT_TRUE(gc.lastFailReason.empty()) << gc.lastFailReason;
    const eng::Vec3 p = gc.player->transform().position();
    ASSERT_TRUE(Finite(p));
    if (gc.objectives[0].gearState == 2) {
      // Parked, hands off: still on the runway or deck where it was put.
      EXPECT_LT((p - start).magnitude(), 30.0f) << "the parked aircraft moved to " << p.x << ", " << p.y << ", " << p.z;
      EXPECT_TRUE(gc.player->grounded);
    } else {
      EXPECT_GT(p.y, 100.0f) << "fell out of the sky";
    }
    EXPECT_GT(gc.obj_index, 0) << "the opening objective never finished";
  }
}

// Free flight on the sunrise isles in plane 4: unarmed, free of fuel, its clock running; the mission
// pilot's flight plan takes off, flies the circuit and lands back on the strip, and the run is
// over then, though the flight itself goes on (free flight has no end of its own).
TEST_F(MissionFlight, FreeFlightIsFlownRoundTheCircuitAndEndsOnceLanded) {
  GameData::Init();
  store->set_int(LaunchKeyName::PlaneID, 4);
  const char* figureKeys[4] = {LaunchKeyName::PlayerSpec0, LaunchKeyName::PlayerSpec1, LaunchKeyName::PlayerSpec2,
                               LaunchKeyName::PlayerSpec3};
  for (size_t k = 0; k < 4; ++k) store->set_float(figureKeys[k], GameData::planeData[4].spec[k]);
  store->set_int(LaunchKeyName::SkyID, 0);
  GameControl& gc = Launch(20, 0);
  ASSERT_TRUE(gc.refusedMission.empty()) << gc.refusedMission;
  ASSERT_TRUE(gc.player && gc.mission);
  EXPECT_EQ(gc.mission->texts, "free00");
  EXPECT_EQ(gc.fuelcost, 0);
  EXPECT_EQ(gc.player->control.sec_weapon, SecWeapon::Unarmed);
  ASSERT_TRUE(gc.sky);
  EXPECT_EQ(gc.sky->game_object().name, "IslesSunrise") << "the isles fly their own sunrise for the first sky";
  const eng::Transform* field = gc.objectives.back().waypoint.get();
  ASSERT_NE(field, nullptr);

  FlightRun run(FlightRunOptions{"", true});
  ASSERT_EQ(run.Prepare(), "");
  const int limit = 20000;  // under seven minutes of flight
  int steps = 0;
  for (; steps < limit && !run.Finished(engine.scene()); ++steps) {
    run.BeforeStep(engine.scene(), steps);
    Fly(1);
  }
  eng::input().clear_overrides();
  nlohmann::ordered_json report;
  run.Report(engine.scene(), report);
  SCOPED_TRACE(report.dump());
  ASSERT_LT(steps, limit) << "never landed";
  EXPECT_EQ(report["gameState"], 2) << "landed, and still free to fly";
  EXPECT_EQ(report["failReason"], "");
  const auto& plan = report["freeFlight"];
  ASSERT_TRUE(plan["takeOff"].is_number() && plan["circuit"].is_number() && plan["landed"].is_number());
  EXPECT_LT(plan["takeOff"].get<int>(), plan["circuit"].get<int>());
  EXPECT_LT(plan["circuit"].get<int>(), plan["landed"].get<int>());
  EXPECT_TRUE(gc.player->grounded);
  EXPECT_LT((gc.player->transform().position() - field->position()).magnitude(), gc.objectives.back().radius);
  // The flight's clock, under its label.
  ASSERT_TRUE(gc.textInfo[0] && gc.textInfo[1]);
  EXPECT_EQ(gc.textInfo[0]->text, gc.gameText.tarrDynamic[19]);
  const float elapsed = static_cast<float>(engine.scene().time().fixed_time()) - gc.gameStartTime;
  EXPECT_GT(elapsed, 60.0f);
  EXPECT_NE(gc.textInfo[1]->text.find(gc.DisplayTime(elapsed - eng::kFixedDeltaTime)), std::string::npos)
      << gc.textInfo[1]->text;
}

// The dogfight: the raiders appear with the fight objective, close on the player and shoot; the
// wingman and the player's side draw blood too. Hands off the player's controls.
// The player flies plane `planeID` with `figures` in a bank of `bank` (stick, negative to the
// left; 0 flies straight on), holding his height, and never fires: the raiders must come to
// him. Flown until the flight ends or `stepLimit` steps have passed.
Dogfight MissionFlight::FlyDogfight(int planeID, const float (&figures)[4], float bank, int stepLimit) {
  Dogfight r;
  store->set_int(LaunchKeyName::PlaneID, planeID);
  const char* figureKeys[4] = {LaunchKeyName::PlayerSpec0, LaunchKeyName::PlayerSpec1, LaunchKeyName::PlayerSpec2,
                               LaunchKeyName::PlayerSpec3};
  for (size_t k = 0; k < 4; ++k) store->set_float(figureKeys[k], figures[k]);
  GameControl& gc = Launch(1, 0);
  EXPECT_TRUE(gc.refusedMission.empty()) << gc.refusedMission;
  if (!gc.player) return r;
  // Held as references: an aircraft shot down is destroyed and its reference reads null.
  auto aircraft = [&](const char* name) {
    eng::Transform* t = Find(name);
    return eng::Ref<Airplane>(t ? t->game_object().get_component<Airplane>() : nullptr);
  };
  eng::Ref<Airplane> player(gc.player.get()), wingman = aircraft("Wingman");
  std::vector<eng::Ref<Airplane>> bandits = {aircraft("BanditA"), aircraft("BanditB"), aircraft("BanditC")};
  EXPECT_TRUE(wingman);
  for (const auto& b : bandits) EXPECT_TRUE(b);
  if (!wingman || !bandits[0] || !bandits[1] || !bandits[2]) return r;
  EXPECT_FALSE(bandits[0]->game_object().active_self()) << "the raiders wait for their objective";
  auto hit = [](const eng::Ref<Airplane>& a) { return !a || a->blood < a->fullblood; };
  auto flying = [](const eng::Ref<Airplane>& a) { return a && a->game_object().active_self(); };
  auto down = [](const eng::Ref<Airplane>& a) { return !a || a->isDead; };

  int step = 0;
  while (gc.gameState < 2 && step < 200) Fly(1), ++step;  // the opening fade
  EXPECT_EQ(gc.gameState, 2) << "the flight never began";
  const float height = gc.player->transform().position().y;
  eng::input().set_axis_override("Horizontal", bank);
  for (; step < stepLimit && gc.gameState == 2; ++step) {
    if (Airplane* p = player.get()) {
      const float climb = p->Body()->velocity().y, above = p->transform().position().y - height;
      eng::input().set_axis_override("Vertical", std::clamp(0.05f * climb + 0.005f * above, -0.6f, 0.6f));
    }
    const bool waited = !flying(bandits[0]);
    Fly(1);
    if (r.fightStarts < 0 && gc.obj_index == 2) r.fightStarts = step;
    if (r.appeared < 0 && waited && flying(bandits[0])) r.appeared = step;
    for (const auto& b : bandits) {
      if (!flying(b) || b->ai_state != 3) continue;
      r.chasedPlayer |= player && b->enemy.get() == &player->transform();
      r.chasedWingman |= wingman && b->enemy.get() == &wingman->transform();
    }
    if (r.firstHitOnBandit < 0 && std::any_of(bandits.begin(), bandits.end(), hit)) r.firstHitOnBandit = step;
    if (r.firstHitOnFriend < 0 && (hit(player) || hit(wingman))) r.firstHitOnFriend = step;
  }
  eng::input().clear_overrides();
  for (const auto& b : bandits) {
    if (b) {
      EXPECT_TRUE(Finite(b->transform().position()));
    }
    r.banditsDown += down(b) ? 1 : 0;
  }
  r.wingmanDown = down(wingman);
  r.steps = step;
  r.state = gc.gameState;
  r.failReason = gc.lastFailReason;
  return r;
}

TEST_F(MissionFlight, DogfightRaidersAndWingmanFight) {
  // The fight's own time limit (240 s of 50 steps from step 656) ends it at the latest.
  const Dogfight r = FlyDogfight(0, kFirstFighter, -0.25f, 14000);
  std::printf("dogfight: raiders at step %d, first hit on a raider %d, on our side %d, state %d after %d steps%s%s\n",
              r.appeared, r.firstHitOnBandit, r.firstHitOnFriend, r.state, r.steps, r.failReason.empty() ? "" : ": ",
              r.failReason.c_str());
  ASSERT_GE(r.fightStarts, 0) << "the fight never started";
  EXPECT_EQ(r.appeared, r.fightStarts) << "the raiders appear when the fight starts, not before or after";
  EXPECT_TRUE(r.chasedPlayer) << "no raider went for the player";
  EXPECT_TRUE(r.chasedWingman) << "no raider went for the wingman";
  EXPECT_GE(r.firstHitOnBandit, 0) << "nobody hit a raider";
  EXPECT_GE(r.firstHitOnFriend, 0) << "the raiders never hit the player or the wingman";
  EXPECT_TRUE(r.state == 3 || r.state == 4) << "still in state " << r.state << " after " << r.steps << " steps";
  if (r.state == 4) {
    EXPECT_FALSE(r.failReason.empty()) << "a lost flight says why";
  }
}

// How the dogfight goes for other planes and flying: a table, no verdict. Run with
//   build/release/tests/game/mission/test_mission_flight --gtest_also_run_disabled_tests
//     --gtest_filter='*DogfightReport*'
TEST_F(MissionFlight, DISABLED_DogfightReport) {
  struct Case {
    const char* plane;
    int id;
    float figures[4];
    float bank;
  };
  const Case cases[] = {
      {"plane00", 0, {0.16f, 0.18f, 0.16f, 0.14f}, -0.25f}, {"plane00", 0, {0.16f, 0.18f, 0.16f, 0.14f}, 0.25f},
      {"plane00", 0, {0.16f, 0.18f, 0.16f, 0.14f}, 0},      {"plane00", 0, {0.16f, 0.18f, 0.16f, 0.14f}, -0.5f},
      {"plane01", 1, {0.16f, 0.2f, 0.14f, 0.14f}, -0.25f},  {"plane04", 4, {0.32f, 0.26f, 0.38f, 0.32f}, -0.25f},
      {"plane04", 4, {0.32f, 0.26f, 0.38f, 0.32f}, 0}};
  std::printf("plane    bank   raiders  hit raider  hit friend  end step  state  wingman  raiders down  reason\n");
  for (const Case& c : cases) {
    const Dogfight r = FlyDogfight(c.id, c.figures, c.bank, 14000);
    std::printf("%-8s %5.2f  %7d  %10d  %10d  %8d  %5d  %-7s  %12d  %s\n", c.plane, c.bank, r.appeared,
                r.firstHitOnBandit, r.firstHitOnFriend, r.steps, r.state, r.wingmanDown ? "down" : "flying",
                r.banditsDown, r.failReason.c_str());
  }
}

// The dogfight flown by the mission pilot (the headless runner's --autopilot) in the first
// fighter, from the authored start moved by `v`, to the end of the flight.
PilotedDogfight MissionFlight::FlyPilotedDogfight(const StartVariation& v) {
  PilotedDogfight r;
  store->set_int(LaunchKeyName::PlaneID, 0);
  const char* figureKeys[4] = {LaunchKeyName::PlayerSpec0, LaunchKeyName::PlayerSpec1, LaunchKeyName::PlayerSpec2,
                               LaunchKeyName::PlayerSpec3};
  for (size_t k = 0; k < 4; ++k) store->set_float(figureKeys[k], kFirstFighter[k]);
  GameControl& gc = Launch(1, 0);
  EXPECT_TRUE(gc.refusedMission.empty()) << gc.refusedMission;
  eng::Transform* wingmanAt = Find("Wingman");
  if (!gc.player || !wingmanAt) return r;
  // Our pair turned and raised about the player, before anything has flown.
  const eng::Vec3 pivot = gc.player->transform().position();
  const eng::Quat turn = eng::Quat::euler(0, v.heading, 0);
  for (eng::Transform* t : {&gc.player->transform(), wingmanAt}) {
    t->set_position_and_rotation(pivot + turn * (t->position() - pivot) + eng::Vec3::up() * v.height, turn * t->rotation());
  }
  if (eng::Rigidbody* rb = gc.player->Body()) rb->set_velocity(turn * rb->velocity());
  for (const char* name : {"BanditA", "BanditB", "BanditC"}) {
    if (eng::Transform* t = Find(name)) t->set_position(t->position() + eng::Vec3::up() * v.raiders + t->right() * v.across);
  }
  eng::Ref<Airplane> wingman(wingmanAt->game_object().get_component<Airplane>());
  MissionAutopilot pilot;
  PlayerInput input;
  PlayerInputReader kept = std::move(playerInputReader());
  playerInputReader() = [&input] { return input; };
  int fightStart = -1;
  constexpr int kLimit = 20000;  // the fight's time limit ends the flight well before
  for (; r.steps < kLimit; ++r.steps) {
    input = pilot.Step(gc);
    Fly(1);
    if (fightStart < 0 && gc.obj_index == 2) fightStart = r.steps;
    if (gc.gameState == GameState::Over || (gc.gameState == GameState::Accomplished && gc.obj_index >= 3)) break;
    if (fightStart >= 0 && gc.obj_index > 2 && r.fightSeconds == 0) r.fightSeconds = 0.02f * (r.steps - fightStart);
  }
  playerInputReader() = std::move(kept);
  r.state = gc.gameState;
  r.kills = gc.planeKills;
  r.hpLeft = gc.player ? gc.player->blood : 0;
  r.hpFull = gc.player ? gc.player->fullblood : 0;
  r.wingmanAlive = wingman && !wingman->isDead;
  r.failReason = gc.lastFailReason;
  if (r.fightSeconds == 0 && fightStart >= 0) r.fightSeconds = 0.02f * (r.steps - fightStart);
  return r;
}

// How the mission pilot fares in the dogfight from other starts: our pair turned off the
// authored heading, higher and lower, the raiders higher and off to one side. A table and the
// share won with the wingman alive; run with
//   build/release/tests/game/mission/test_mission_flight --gtest_also_run_disabled_tests
//     --gtest_filter='*PilotedDogfightReport*'
TEST_F(MissionFlight, DISABLED_PilotedDogfightReport) {
  std::vector<StartVariation> starts;
  for (float heading : {0.0f, -45.0f, 45.0f, -90.0f, 90.0f, 180.0f})
    for (float height : {0.0f, -250.0f, 400.0f})
      for (float raiders : {0.0f, 350.0f}) starts.push_back({heading, height, raiders, raiders > 0 ? 600.0f : 0.0f});
  int won = 0, wonWithWingman = 0;
  std::printf("heading  height  raiders  across  state  kills  hp left  wingman  fight s  reason\n");
  for (const StartVariation& v : starts) {
    const PilotedDogfight r = FlyPilotedDogfight(v);
    won += r.state == GameState::Accomplished;
    wonWithWingman += r.state == GameState::Accomplished && r.wingmanAlive;
    std::printf("%7.0f  %6.0f  %7.0f  %6.0f  %5d  %5d  %3d/%-3d  %-7s  %7.1f  %s\n", v.heading, v.height, v.raiders,
                v.across, r.state, r.kills, r.hpLeft, r.hpFull, r.wingmanAlive ? "alive" : "down", r.fightSeconds,
                r.failReason.c_str());
  }
  std::printf("won %d of %zu, %d of them with the wingman alive\n", won, starts.size(), wonWithWingman);
}

// Launch values that name a mission nobody has written (its file left out of the assets), or an
// index no list has: refused with a message naming it; the flight never flies and goes back to
// the menu.
TEST_F(MissionFlight, UnauthoredMissionsAreRefusedWithAMessage) {
  flight_test::AssetsWithout unwritten("campaign2_03");
  struct Case {
    int gameMode, mission;
    const char* named;  // what the message must mention
    bool fileLeftOut;
  };
  const Case cases[] = {{2, 3, "campaign2_03", true}, {1, 25, "25", false}, {5, 0, "5", false},
                        {10, 5, "5", false},          {20, 9, "9", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    eng::set_asset_library(c.fileLeftOut ? &unwritten.library() : &assets());
    GameControl& gc = Launch(c.gameMode, c.mission);
    eng::set_asset_library(&assets());
    EXPECT_NE(gc.refusedMission.find(c.named), std::string::npos) << "refused with: " << gc.refusedMission;
    EXPECT_FALSE(gc.player);
    EXPECT_NE(gc.gameState, 2);
    Fly(2);
    EXPECT_EQ(engine.scene().name(), "MainMenu");
    EXPECT_EQ(engine.scene().find_object_of_type<GameControl>(true), nullptr);
  }
}

}  // namespace

