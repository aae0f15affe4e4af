// Training mission 0 in a real window, as a player flies it: the "Mission" scene loaded by name,
// drawn with the game's renderer and interface, driven by key presses that go through SDL's
// event queue and the input bindings like a keyboard's. Throttle up, roll down the runway,
// pull up; then the camera key round every view. The same on a game pad (SDL's virtual
// controller): its triggers work the throttle and its stick flies with the stick's travel.
// Pictures of each view and of a phone-shaped window are kept for a look (PROPWASH_SHOTS names the folder, else a temporary one).
//
// The clock is stepped by hand (a tenth of a second per frame, five fixed steps), so the flight
// is the same however slowly software GL draws. Needs a display; scripts/checks/display-tests
// runs it under Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/image.h"
#include "engine/render/scene_renderer.h"
#include "engine/storage/kv_store.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_renderer.h"
#include "engine/window/frame_loop.h"
#include "engine/window/window.h"
#include "game/data/game_data.h"
#include "game/flight/ai/pilots.h"
#include "game/flight/player_control.h"
#include "game/mission/launch_keys.h"
#include "game/record/camera_state.h"
#include "support/flight_scenes.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameSeconds = 0.1;  // five fixed steps a frame

// The keyboard ramps of the input module advance by frame time, as in the game's window.
class InputRamps final : public eng::FramePhases {
 public:
  void input(eng::Scene& scene) override { eng::input().update(scene.time().unscaled_frame_delta); }
};

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}

// Share of the pixels of a box (x, y from the top left) that pass a test.
template <class Pred>
float Share(const eng::PixelImage& img, int x0, int y0, int x1, int y1, Pred pred) {
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all)
      if (pred(img.pixel(x, y))) ++hits;
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
}
// The file name of a player view's picture.
const char* ViewName(int view) {
  switch (view) {
    case CamView::Chase: return "chase";
    case CamView::Cockpit: return "cockpit";
    case CamView::Action: return "action";
    case CamView::Orbit: return "orbit";
    case CamView::FramedChase: return "framed_chase";
    default: return "unknown_view";
  }
}

bool White(const uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; }
// The read-out plates: a dark blue-grey that neither sky nor grass nor runway comes close to.
bool Plate(const uint8_t* p) { return p[0] < 70 && p[1] < 80 && p[2] < 95 && p[2] >= p[0]; }

class MissionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the display checks run this under Xvfb)";
    // The GL driver is unloaded when the last user of SDL's video closes the display; what it
    // keeps for the process would then be reported as leaks of a module nobody can name. One
    // more user, never ended, keeps it loaded, and the leak checker's suppressions for it apply.
    static const bool video_kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)video_kept;
    flight_test::reset_world();
    pilot::InstallPilotRoutines();
    eng::set_key_value_store(store.get());
    GameData::store = store.get();
    GameData::gameSaveExists = false;
    eng::set_asset_library(&flight_test::assets());
    engine.set_loader(&loader);
    engine.on_scene_loaded([](eng::Scene& scene) { scene.system<eng::PhysicsWorld>(); });

    eng::Input::set_sdl_hints();
    eng::WindowConfig config;
    config.vsync = false;
    config.resizable = true;
    std::string error;
    ASSERT_TRUE(window.open(config, &error)) << error;
    renderer = eng::SceneRenderer::create(&error);
    ASSERT_TRUE(renderer) << error;
    loop = std::make_unique<eng::FrameLoop>(engine, window, renderer.get());
    ui_frame.screen_size = [this] {
      int w = 0, h = 0;
      window.drawable_size(w, h);
      return eng::Vec2(static_cast<float>(w), static_cast<float>(h));
    };
    ui_frame.pointers = [] { return eng::input().pointers(); };
    engine.add_phases(&ramps);
    engine.add_phases(&ui_frame);
    loop->set_begin_input([this] {
      eng::input().begin_frame();
      int w = 0, h = 0;
      window.size(w, h);
      eng::input().set_window_size(w, h);
    });
    loop->set_event_handler([](const SDL_Event& e) { eng::input().handle_event(e); });
    loop->set_overlay([this](eng::Scene& scene, int w, int h) { ui_renderer.draw(scene, w, h); });

    const char* dir = std::getenv("PROPWASH_SHOTS");
    shots = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / ("propwash-shots-" + std::to_string(::getpid()));
    fs::create_directories(shots);
  }
  void TearDown() override {
    if (!loop) return;
    engine.remove_phases(&ui_frame);
    engine.remove_phases(&ramps);
    engine.scene().clear_for_load();  // GL objects go while the context is current
    loop.reset();
    renderer.reset();
    eng::set_asset_library(nullptr);
    GameData::store = nullptr;
    eng::set_key_value_store(nullptr);
    if (!std::getenv("PROPWASH_SHOTS")) fs::remove_all(shots);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.frame(kFrameSeconds);
      window.swap();
    }
  }
  // Draws one more frame and keeps it.
  eng::PixelImage Shot(const std::string& name) {
    engine.frame(kFrameSeconds);
    int w = 0, h = 0;
    window.drawable_size(w, h);
    eng::PixelImage img = renderer->read_pixels(w, h);
    window.swap();
    std::string error;
    EXPECT_TRUE(eng::save_png(img, (shots / name).string(), &error)) << error;
    return img;
  }

  std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::in_memory();
  eng::AssetSceneLoader loader{flight_test::assets()};
  eng::Engine engine;
  eng::Window window;
  std::unique_ptr<eng::SceneRenderer> renderer;
  std::unique_ptr<eng::FrameLoop> loop;
  eng::UiRenderer ui_renderer;
  eng::UiFrame ui_frame;
  InputRamps ramps;
  fs::path shots;
};

TEST_F(MissionWindow, TakesOffOnKeysAndShowsTheHudInBothViews) {
  store->set_int(LaunchKeyName::GameMode, 0);
  store->set_int(LaunchKeyName::MissionID0, 0);
  ASSERT_TRUE(engine.load_scene_now("Mission"));
  GameControl* gc = engine.scene().find_object_of_type<GameControl>(true);
  ASSERT_TRUE(gc && gc->player && gc->GameCam) << "the Mission scene did not set up training mission 0";
  Airplane& plane = *gc->player;
  const eng::Vec3 start = plane.transform().position();

  // The opening fade and the steps in which the controls do nothing.
  for (int i = 0; i < 40 && !(gc->gameState == 2 && gc->frame_i >= 90); ++i) Frames(1);
  ASSERT_EQ(gc->gameState, 2);
  ASSERT_GE(gc->frame_i, 90);

  PushKey(SDLK_r, true);  // throttle up, held
  for (int i = 0; i < 150 && plane.knots < 95; ++i) Frames(1);
  EXPECT_GT(plane.control.throttle, 0.9f);
  EXPECT_GE(plane.knots, 95) << "no take-off speed after 15 s at full throttle";
  PushKey(SDLK_DOWN, true);  // pull up, held
  for (int i = 0; i < 60 && plane.height < 40; ++i) Frames(1);
  PushKey(SDLK_DOWN, false);
  Frames(5);
  EXPECT_FALSE(plane.grounded);
  EXPECT_GT(plane.height, 25.0f) << "did not climb away";
  // The trainer leaves the ground some 70 m down the runway and climbs steeply on a held stick.
  EXPECT_GT((plane.transform().position() - start).magnitude(), 120.0f);
  EXPECT_EQ(gc->gameState, 2) << gc->lastFailReason;

  // Every player view, the camera key between them, each picture named by its view.
  const int first = gc->GameCam->UICamMode;
  eng::PixelImage a = Shot(std::string(ViewName(first)) + ".png");
  eng::PixelImage b;
  for (int k = 1; k < CamView::Count; ++k) {
    const int before = gc->GameCam->UICamMode;
    PushKey(SDLK_c, true);
    Frames(2);
    PushKey(SDLK_c, false);
    Frames(2);
    ASSERT_EQ(gc->GameCam->UICamMode, CamView::Next(before)) << "the camera key did not go on round the views";
    eng::PixelImage img = Shot(std::string(ViewName(gc->GameCam->UICamMode)) + ".png");
    if (k == 1) b = std::move(img);
  }

  for (const eng::PixelImage* img : {&a, &b}) {
    SCOPED_TRACE(img == &a ? "the first view" : "the second view");
    ASSERT_EQ(img->width, 1280);
    ASSERT_EQ(img->height, 720);
    // The speed and altitude plate at the top left, with its white figures.
    EXPECT_GT(Share(*img, 20, 20, 240, 130, Plate), 0.4f);
    EXPECT_GT(Share(*img, 20, 20, 240, 130, White), 0.01f);
    // The desktop's status strip at the bottom left, with its white figures; no touch button
    // (the gun's white icon) at the bottom right.
    EXPECT_GT(Share(*img, 24, 625, 310, 700, White), 0.02f);
    EXPECT_LT(Share(*img, 1100, 560, 1260, 700, White), 0.01f);
  }
  // Between the side controls, below the message box: the first two views (the framed chase and
  // the chase) frame the aircraft differently.
  int differ = 0, samples = 0;
  for (int y = 300; y < 716; y += 4)
    for (int x = 300; x < 980; x += 4, ++samples) differ += std::abs(a.pixel(x, y)[1] - b.pixel(x, y)[1]) > 30;
  EXPECT_GT(differ, samples / 10) << "the two views look alike";

  // Round to the first view again; in it, a phone-shaped window (19.5:9; canvas units as on a
  // 2340x1080 phone): the panel fits.
  PushKey(SDLK_c, true);
  Frames(2);
  PushKey(SDLK_c, false);
  ASSERT_EQ(gc->GameCam->UICamMode, first) << "the camera key did not come round to the first view";
  SDL_SetWindowSize(window.sdl_window(), 1280, 591);
  Frames(3);
  eng::PixelImage phone = Shot("phone.png");
  ASSERT_EQ(phone.height, 591);
  EXPECT_GT(Share(phone, 20, 20, 220, 110, Plate), 0.4f);
  EXPECT_GT(Share(phone, 12, 540, 170, 582, White), 0.02f);
  PushKey(SDLK_r, false);
}

// A game pad as SDL sees a real one (its virtual controller), through the window's event loop:
// the right trigger opens the throttle, the left stick pulled half back raises the nose and
// pushed half right rolls, each at its share of the full travel, not as a key's all or nothing.
class VirtualPad {
 public:
  VirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    // A trigger at rest is the axis's lowest value.
    Set(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1);
    Set(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1);
  }
  ~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  bool attached() const { return joystick_ != nullptr; }
  // `share` of the axis's travel, -1..1.
  void Set(SDL_GameControllerAxis axis, float share) {
    if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(share >= 0 ? share * 32767 : share * 32768));
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(MissionWindow, APadsTriggersAndStickFlyWithTheirTravel) {
  store->set_int(LaunchKeyName::GameMode, 0);
  store->set_int(LaunchKeyName::MissionID0, 0);
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  ASSERT_TRUE(engine.load_scene_now("Mission"));
  GameControl* gc = engine.scene().find_object_of_type<GameControl>(true);
  ASSERT_TRUE(gc && gc->player);
  Airplane& plane = *gc->player;
  for (int i = 0; i < 40 && !(gc->gameState == 2 && gc->frame_i >= 90); ++i) Frames(1);
  ASSERT_EQ(gc->gameState, 2);

  pad.Set(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);  // throttle up
  for (int i = 0; i < 150 && plane.knots < 95; ++i) Frames(1);
  EXPECT_GT(plane.control.throttle, 0.9f);
  EXPECT_GE(plane.knots, 95) << "the right trigger did not open the throttle";
  pad.Set(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1);

  // Half back (SDL's +y is towards the player), then all the way: the stick's command is its
  // travel past the dead zone times the stick's gain, where a key's is the flight's full limit.
  const float halfCommand = kStickGain * (0.5f - 0.19f) / 0.81f;
  pad.Set(SDL_CONTROLLER_AXIS_LEFTY, 0.5f);
  for (int i = 0; i < 80 && plane.height < 40; ++i) Frames(1);
  EXPECT_NEAR(plane.control.joystick.y, -halfCommand, 0.03f) << "half the stick back";
  EXPECT_GT(plane.height, 25.0f) << "half the stick back did not lift the trainer off";
  pad.Set(SDL_CONTROLLER_AXIS_LEFTY, 1);
  Frames(2);
  EXPECT_LT(plane.control.joystick.y, -halfCommand - 0.15f) << "all the way back";

  pad.Set(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);  // half right
  Frames(4);
  EXPECT_NEAR(plane.control.joystick.x, halfCommand, 0.03f) << "half the stick right";
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Frames(1);
  const eng::Transform& t = plane.transform();
  EXPECT_GT(std::atan2(-t.right().y, t.up().y), 0.05f) << "the right wing did not go down";
  EXPECT_EQ(gc->gameState, 2) << gc->lastFailReason;
}

}  // namespace
