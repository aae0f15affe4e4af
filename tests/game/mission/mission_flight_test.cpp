// The authored missions flown for real: the "Mission" scene loaded by name as the game loads
// it, its controller reading the launch keys from the store, running headless one fixed step
// per frame. What the content promises only shows here: the player's aircraft spawns where
// objective 0 puts it and stays there, the raiders of the dogfight appear and go for the
// player, the wingman joins in, and a launch that names a mission nobody has written yet is
// refused with a message instead of a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/kv_store.h"
#include "game/combat/targets/target.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/mission/launch_keys.h"
#include "game/mission/mission.h"
#include "support/flight_scenes.h"

namespace {

using flight_test::assets;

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

// The dogfight: the raiders appear with the fight objective, close on the player and shoot; the
// wingman and the player's side draw blood too. Hands off the player's controls.
TEST_F(MissionFlight, DogfightRaidersAndWingmanFight) {
  GameControl& gc = Launch(1, 0);
  ASSERT_TRUE(gc.refusedMission.empty()) << gc.refusedMission;
  eng::Transform* wingman = Find("Wingman");
  std::vector<eng::Transform*> bandits = {Find("BanditA"), Find("BanditB"), Find("BanditC")};
  ASSERT_TRUE(wingman);
  for (auto* b : bandits) ASSERT_TRUE(b);
  EXPECT_FALSE(bandits[0]->game_object().active_self()) << "the raiders wait for their objective";

  auto blood = [](eng::Transform* t) { return t->game_object().get_component<Target>()->blood; };
  const int wingmanFull = blood(wingman), playerFull = gc.player->get_component<Target>()->blood;
  int step = 0, appeared = -1, firstHitOnBandit = -1, firstHitOnFriend = -1;
  while (gc.gameState < 2 && step < 200) Fly(1), ++step;  // the opening fade
  ASSERT_EQ(gc.gameState, 2) << "the flight never began";
  for (; step < 6000 && gc.gameState == 2; ++step) {
    Fly(1);
    if (appeared < 0 && bandits[0]->game_object().active_self()) appeared = step;
    int banditLoss = 0;
    for (auto* b : bandits) banditLoss += b->game_object().get_component<Target>()->fullblood - blood(b);
    if (firstHitOnBandit < 0 && banditLoss > 0) firstHitOnBandit = step;
    if (firstHitOnFriend < 0 &&
        (blood(wingman) < wingmanFull || gc.player->get_component<Target>()->blood < playerFull))
      firstHitOnFriend = step;
    if (firstHitOnBandit >= 0 && firstHitOnFriend >= 0) break;
  }
  std::printf("dogfight: raiders at step %d, first hit on a raider %d, on our side %d, state %d after %d steps\n",
              appeared, firstHitOnBandit, firstHitOnFriend, gc.gameState, step);
  EXPECT_GE(appeared, 0) << "the raiders never appeared";
  EXPECT_GE(firstHitOnBandit, 0) << "nobody hit a raider";
  EXPECT_GE(firstHitOnFriend, 0) << "the raiders never hit the player or the wingman";
  for (auto* b : bandits) EXPECT_TRUE(Finite(b->position()));
}

// Launch values that name a mission nobody has written, or an index no list has: refused with
// a message naming it; the scene keeps stepping and never flies.
TEST_F(MissionFlight, UnauthoredMissionsAreRefusedWithAMessage) {
  struct Case {
    int gameMode, mission;
    const char* named;  // what the message must mention
  };
  const Case cases[] = {{1, 1, "campaign1_01"}, {2, 0, "campaign2_00"}, {0, 7, "training07"}, {1, 25, "25"}, {5, 0, "5"},
                        {20, 0, "free00"}, {10, 2, "survival02"}, {20, 9, "9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    GameControl& gc = Launch(c.gameMode, c.mission);
    EXPECT_NE(gc.refusedMission.find(c.named), std::string::npos) << "refused with: " << gc.refusedMission;
    EXPECT_FALSE(gc.player);
    Fly(10);
    EXPECT_NE(gc.gameState, 2);
  }
}

}  // namespace
