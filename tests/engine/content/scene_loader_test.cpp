/*
 * Loads scenes through an Engine with an AssetSceneLoader and checks what ends up in the live
 * scene. The library parses a scene file once into prototypes, and the loader copies those into
 * the engine's scene, so play changes the copies alone. The tests follow references between the
 * copies, reload after a change, and hold back an asynchronous load. A broken scene must fail with
 * its errors and add nothing.
 */
#include <gtest/gtest.h>

#include "engine/content/asset_scene_loader.h"
#include "engine/content/scene_settings.h"
#include "fixture_types.h"

using namespace eng;
using namespace fixture;

namespace {

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_fixture_types();
    engine.set_headless(true);
    engine.set_loader(&loader);
  }
  // Declaration order matters: the loader refers to the library and the engine points to the
  // loader, so the engine is destroyed first and the library last.
  AssetLibrary library{fixtures("good")};
  AssetSceneLoader loader{library};
  Engine engine;
};

// References between scene objects must be redirected from the prototypes to their copies, while a
// reference to a template, such as the bullet, must keep pointing at the template.
TEST_F(SceneLoaderTest, ReferencesBetweenTopLevelObjectsLeadToTheLiveCopies) {
  ASSERT_TRUE(engine.load_scene_now("Mission"));
  Scene& s = engine.scene();
  GameObject* player = s.find("Player");
  GameObject* wingman = s.find("Wingman");
  GameObject* camera = s.find("Camera");
  ASSERT_TRUE(player && wingman && camera);
  EXPECT_FALSE(player->is_template());
  EXPECT_NEAR(player->transform().position().y, 50, 1e-4f);

  Motor* wm = wingman->get_component<Motor>();
  EXPECT_EQ(wm->leader.get(), player);
  EXPECT_EQ(wm->root.get(), wingman);
  EXPECT_EQ(wm->awakened, 1);
  Follow* follow = camera->get_component<Follow>();
  EXPECT_EQ(follow->target.get(), player->transform().find("Body"));
  EXPECT_EQ(follow->wingman.get(), wm);
  EXPECT_TRUE(wm->bullet->is_template()) << "template references stay on the prototype";

  // One headless frame makes one fixed step, so the counter shows that the copied component is
  // really being updated.
  engine.frame(0);
  EXPECT_EQ(wm->steps, 1) << "the copies run";

  auto* settings = s.find_system<SceneSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->values["sky"], 1);
  EXPECT_DOUBLE_EQ(settings->values["fog"]["density"].get<double>(), 0.002);
}

TEST_F(SceneLoaderTest, ReloadingCopiesTheKeptPrototypesAgain) {
  ASSERT_TRUE(engine.load_scene_now("Mission"));
  // The store holds prototypes, not live objects; an unchanged count after the reload shows that
  // they were reused.
  size_t prototypes = library.store().object_count();
  // A Ref tests false once its object is destroyed, where a plain pointer would dangle after the
  // reload.
  Ref<GameObject> first = engine.scene().find("Player");
  engine.scene().find("Wingman")->get_component<Motor>()->ai_state = 7;  // play changes the copy

  // The reload is checked after a frame has run, unlike load_scene_now, whose result is used at
  // once.
  engine.scene().load_scene("Mission");  // a retry
  engine.frame(0);
  EXPECT_FALSE(first) << "the old copy is gone";
  GameObject* player = engine.scene().find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(engine.scene().find("Wingman")->get_component<Motor>()->ai_state, 0) << "fresh from the prototype";
  EXPECT_EQ(engine.scene().find("Wingman")->get_component<Motor>()->leader.get(), player);
  EXPECT_EQ(library.store().object_count(), prototypes) << "nothing parsed twice";
  EXPECT_EQ(engine.scene().root_objects().size(), 3u);
}

TEST_F(SceneLoaderTest, AsyncLoadsParseAheadAndBrokenScenesFailWithTheirErrors) {
  library.set_log_errors(false);
  std::string error;
  // prepare() works without touching the engine's scene. For a missing file it returns false and
  // puts the library's message into `error`.
  EXPECT_TRUE(loader.prepare("Mission", error)) << error;
  EXPECT_FALSE(loader.prepare("Nowhere", error));
  EXPECT_NE(error.find("scenes/Nowhere.json: file not found"), std::string::npos) << error;

  auto async = engine.scene().load_scene_async("Mission");
  // With activation held back, progress stops at 0.9 and the load stays unfinished. Once it is
  // allowed, the next frame puts the objects in and sets done.
  async->allow_activation = false;
  engine.frame(0);
  EXPECT_FLOAT_EQ(async->progress, 0.9f);
  async->allow_activation = true;
  engine.frame(0);
  EXPECT_TRUE(async->done);
  EXPECT_NE(engine.scene().find("Player"), nullptr);

  AssetLibrary broken(fixtures("broken"));
  broken.set_log_errors(false);
  AssetSceneLoader broken_loader(broken);
  // A bare scene without an engine is enough for load(), and it starts empty, so a count of 0
  // shows that no object was added before the failure.
  Scene s;
  EXPECT_FALSE(broken_loader.load(s, "Broken", error));
  EXPECT_NE(error.find("/extra"), std::string::npos) << error;
  EXPECT_EQ(s.object_count(), 0u) << "a broken scene puts nothing in";
}

}  // namespace
