/*
 * Runs the start-up and menu scenes in an engine private to each World. The constructor resets the
 * shared state and then points the global store, asset library and advertising service at what
 * this world uses; the destructor clears those pointers, so two worlds must not be alive at once.
 * Advertising answers are queued instead of running inside the call that asked for them, and the
 * input phase delivers them.
 */
#include "support/menu_scenes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "game/data/game_data.h"
#include "game/menu/menu_control.h"
#include "game/menu/menu_run.h"
#include "game/platform/js_interface.h"
#include "game/platform/platform.h"
#include "support/flight_scenes.h"

namespace menu_test {
namespace {

// The app hands the service's and the host's answers over between frames; so does the world.
class DeliverAnswers final : public eng::FramePhases {
 public:
  void input(eng::Scene& scene) override {
    Platform::Ads().DeliverAnswers();
    DeliverHostCalls(scene);
  }
};
DeliverAnswers gDeliverAnswers;

}  // namespace

void RecordingAds::ShowRewardedVideo(const std::string& key) {
  videos.push_back(key);
  // The handler is looked up at delivery, so one registered or replaced after the request is the
  // one that runs; with none, the answer is dropped.
  if (fill) pending.push_back([this, key] {
    if (auto it = handlers.find(key); it != handlers.end() && it->second) it->second(key);
  });
}

void RecordingAds::ShowBoxOffer() {
  boxOffers += 1;
  if (fill) pending.push_back([this] {
    if (boxListener) boxListener(kBoxOpenedMessage);
  });
}

void RecordingAds::DeliverAnswers() {
  std::deque<std::function<void()>> now;
  // Emptied before anything runs: an answer that asks for another video adds to the fresh queue
  // and waits for the next delivery, and the loop's iterators stay valid.
  now.swap(pending);
  for (auto& answer : now) answer();
}

World::World(eng::KeyValueStore* shared, eng::Vec2 screenSize)
    : own(shared ? nullptr : eng::KeyValueStore::in_memory()),
      store(shared ? shared : own.get()),
      screen(screenSize),
      loader(flight_test::assets()) {
  flight_test::reset_world();
  eng::set_key_value_store(store);
  GameData::store = store;
  GameData::gameSaveExists = false;
  eng::set_asset_library(&flight_test::assets());
  Platform::InstallAds(&ads);
  engine.set_headless(true);
  engine.set_loader(&loader);
  engine.add_phases(&gDeliverAnswers);
  engine.on_scene_loaded([this](eng::Scene& s) {
    s.system<eng::PhysicsWorld>();
    s.system<eng::UiSystem>().set_screen_size(screen);
  });
}

World::~World() {
  // The scene's objects go while the store, assets and advertising service are still installed, so
  // any use of them during destruction still finds them.
  engine.scene().clear_for_load();
  engine.remove_phases(&gDeliverAnswers);
  Platform::InstallAds(nullptr);
  eng::set_asset_library(nullptr);
  GameData::store = nullptr;
  eng::set_key_value_store(nullptr);
}

void World::Open(const std::string& name) {
  if (!engine.load_scene_now(name)) throw std::runtime_error("the scene " + name + " did not load");
  Frames(1);
}

void World::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    engine.scene().system<eng::UiSystem>().set_screen_size(screen);
    engine.frame(0);
  }
}

std::string World::Run(const std::string& text, int maxFrames) {
  MenuScript script = MenuScript::Parse(text);
  if (!script.error.empty()) return "script: " + script.error;
  MenuRun run(std::move(script), screen);
  run.Prepare();
  engine.add_phases(&run);
  for (int i = 0; i < maxFrames && !run.Finished(); ++i) engine.frame(0);
  // The run is a local object, so the engine must let go of it before this function returns,
  // finished or not.
  engine.remove_phases(&run);
  if (!run.Finished()) return "the script did not finish";
  return run.Error();
}

MenuControl& World::Menu() {
  MenuControl* m = engine.scene().find_object_of_type<MenuControl>(true);
  if (!m) throw std::runtime_error("the scene " + engine.scene().name() + " has no MenuControl");
  return *m;
}

}  // namespace menu_test
