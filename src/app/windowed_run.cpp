#include "app/windowed_run.h"

#include <SDL.h>

#include <cstdio>

#include "app/refusal_screen.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/input/bindings_file.h"
#include "engine/input/input.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_renderer.h"
#include "engine/window/frame_loop.h"
#include "engine/window/window.h"

namespace app {
namespace {

// Advances the input's keyboard ramps by real frame time, after the events of the frame.
class InputUpdate final : public eng::FramePhases {
 public:
  void input(eng::Scene& scene) override { eng::input().update(scene.time().unscaled_frame_delta); }
};

}  // namespace

int run_windowed(eng::Engine& engine, const CommandLine& o, const eng::PlayerFolders& folders,
                 const std::optional<eng::Bindings>& default_bindings, const RefusalCheck& refusal) {
  eng::Input::set_sdl_hints();
  eng::WindowConfig config;
  config.width = o.width.value_or(1280);
  config.height = o.height.value_or(720);
  config.fullscreen = o.fullscreen;
  config.vsync = o.vsync;
  eng::Window window;
  std::string error;
  if (!window.open(config, &error)) {
    std::fprintf(stderr, "propwash: cannot open a window (%s); run with --headless where there is no display\n",
                 error.c_str());
    return 1;
  }
  // The scene was set up before the window opened: a flight the command line asked for and that
  // cannot start says why in the window and ends the run (the menu is for flights it starts): in
  // a message box where the system has one, else on a screen of its own.
  const std::string refused = refusal ? refusal(engine.scene()) : std::string();
  if (!refused.empty()) {
    const std::string message = "The flight cannot start: " + refused;
    std::fprintf(stderr, "propwash: %s\n", message.c_str());
    const bool boxed = !o.frames && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Propwash", message.c_str(),
                                                             window.sdl_window()) == 0;
    engine.scene().clear_for_load();
    if (boxed) return 1;
    build_refusal_screen(engine.scene(), refused, [&engine] { engine.request_quit(); });
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
    eng::log_warn("game pads are not available: {}", SDL_GetError());
  eng::Input& input = eng::input();
  auto bindings = eng::load_bindings(folders.config / "input.json", default_bindings.value_or(eng::Bindings{}),
                                     /*create_if_missing=*/default_bindings.has_value());
  input.set_bindings(bindings.bindings);
  input.load_pad_mappings(folders.config / "gamecontrollerdb.txt");
  input.open_sensors();

  auto renderer = eng::SceneRenderer::create(&error);
  if (!renderer) eng::log_error("the renderer did not start: {}", error);
  eng::UiRenderer ui_renderer;
  eng::FrameLoop loop(engine, window, renderer.get());
  eng::UiFrame ui_frame;
  ui_frame.screen_size = [&window] {
    int w = 0, h = 0;
    window.drawable_size(w, h);
    return eng::Vec2(static_cast<float>(w), static_cast<float>(h));
  };
  ui_frame.pointers = [&input] { return input.pointers(); };
  InputUpdate input_update;
  engine.add_phases(&input_update);
  engine.add_phases(&ui_frame);
  loop.set_begin_input([&] {
    input.begin_frame();
    int w = 0, h = 0;
    window.size(w, h);
    input.set_window_size(w, h);
  });
  loop.set_event_handler([&input](const SDL_Event& e) { input.handle_event(e); });
  loop.set_focus_handler([](bool focused) { eng::audio().on_focus_changed(focused); });
  loop.set_overlay([&ui_renderer](eng::Scene& scene, int w, int h) { ui_renderer.draw(scene, w, h); });

  eng::FrameLoopOptions run;
  run.frames = static_cast<int>(o.frames.value_or(0));
  run.screenshot = o.screenshot.value_or("");
  int status = loop.run(run);
  if (run.frames > 0) std::printf("%s", loop.stats().report().c_str());
  if (!refused.empty()) status = 1;

  engine.remove_phases(&ui_frame);
  engine.remove_phases(&input_update);
  engine.scene().clear_for_load();  // GL objects go while the context is current
  input.close_devices();
  return status;
}

}  // namespace app
