// The sample scene loaded as the game loads it, its interface driven by mouse events through
// the input layer and the interface pass of a headless frame: the button counts clicks into
// its label.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/game_content.h"
#include "app/registration.h"
#include "app/sample_probes.h"
#include "engine/content/asset_library.h"
#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "game/record/physics_layers.h"

namespace {

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

TEST(SampleScene, TheButtonCountsClicksIntoItsLabel) {
  app::register_all_components(eng::TypeRegistry::global());
  Layers::ConfigureGamePhysics();
  eng::AssetLibrary library(PROPWASH_SOURCE_DIR "/assets");
  ASSERT_TRUE(app::install_game_content(library).complete);
  eng::AssetSceneLoader loader(library);
  eng::Engine engine;
  engine.set_headless(true);
  engine.set_loader(&loader);
  engine.on_scene_loaded([](eng::Scene& scene) { scene.system<eng::PhysicsWorld>(); });
  eng::Input input;
  input.set_window_size(1280, 720);
  eng::UiFrame ui_frame;
  ui_frame.screen_size = [] { return eng::Vec2{1280, 720}; };
  ui_frame.pointers = [&input] { return input.pointers(); };
  engine.add_phases(&ui_frame);
  ASSERT_TRUE(engine.load_scene_now("sample"));
  engine.frame(0);

  auto* counter = engine.scene().find_object_of_type<app::ClickCounter>();
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(counter->button.get(), nullptr) << "the button reference resolves to the Button";
  ASSERT_NE(counter->label.get(), nullptr) << "the label reference resolves to the Text";
  const std::string before = counter->label->text;

  // The centre of the button in SDL's window coordinates (origin top left).
  auto corners = static_cast<eng::RectTransform&>(counter->button->transform()).get_world_corners();
  int x = static_cast<int>((corners[0].x + corners[2].x) / 2);
  int y = 720 - static_cast<int>((corners[0].y + corners[2].y) / 2);
  for (int click = 1; click <= 2; ++click) {
    input.begin_frame();
    input.handle_event(mouse(SDL_MOUSEMOTION, x, y));
    input.handle_event(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    engine.frame(0);
    input.begin_frame();
    input.handle_event(mouse(SDL_MOUSEBUTTONUP, x, y));
    engine.frame(0);
    EXPECT_EQ(counter->clicks, click);
  }
  EXPECT_NE(counter->label->text, before);
  EXPECT_NE(counter->label->text.find("<b>2</b>"), std::string::npos) << counter->label->text;

  // A press beside the button and a release on it is no click.
  input.begin_frame();
  input.handle_event(mouse(SDL_MOUSEMOTION, x + 400, y));
  input.handle_event(mouse(SDL_MOUSEBUTTONDOWN, x + 400, y));
  engine.frame(0);
  input.begin_frame();
  input.handle_event(mouse(SDL_MOUSEMOTION, x, y));
  input.handle_event(mouse(SDL_MOUSEBUTTONUP, x, y));
  engine.frame(0);
  EXPECT_EQ(counter->clicks, 2);
  engine.scene().clear_for_load();
}

}  // namespace
