/*
 * Runs the window's frames and serves as the engine's input and render phases. run() measures the
 * time step and calls engine_.frame(), which comes back to input() for the events and to render()
 * for the scene and overlay. Only then are screenshots taken and the buffers swapped, since the
 * pixels must be read from the finished back buffer.
 */
#include "engine/window/frame_loop.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"

namespace eng {

FrameLoop::FrameLoop(Engine& engine, Window& window, SceneRenderer* renderer)
    : engine_(engine), window_(window), renderer_(renderer) {
  // The engine keeps a plain pointer to this object until the destructor removes it, so the engine
  // must outlive the loop.
  engine_.add_phases(this);
}

FrameLoop::~FrameLoop() { engine_.remove_phases(this); }

void FrameLoop::input(Scene&) {
  if (begin_input_) begin_input_();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine_.request_quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine_.request_quit();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          bool now = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          // The handler hears only of changes; focused_ starts true, so a first focus gain is not
          // reported.
          if (now != focused_) {
            focused_ = now;
            if (on_focus_) on_focus_(now);
          }
        }
        break;
      case SDL_KEYDOWN:
        // Key repeats are ignored, or holding the key would keep flipping the mode.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                              (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
          window_.toggle_fullscreen();
        break;
      default: break;
    }
    if (on_event_) on_event_(e);
  }
  // Cameras project with this frame's size from the first update on.
  int w = 0, h = 0;
  // Read after the events, because a fullscreen switch among them can change the drawable.
  window_.drawable_size(w, h);
  set_screen_size(w, h);
}

void FrameLoop::render(Scene& scene) {
  int w = 0, h = 0;
  window_.drawable_size(w, h);
  if (renderer_) renderer_->render(scene, w, h);
  if (overlay_) overlay_(scene, w, h);
}

bool FrameLoop::save_frame(const std::string& path) {
  // Without a renderer there are no pixels to read, so a run that asks for a final screenshot
  // returns 1.
  if (!renderer_) return false;
  int w = 0, h = 0;
  window_.drawable_size(w, h);
  std::string error;
  if (!save_png(renderer_->read_pixels(w, h), path, &error)) {
    log_error("screenshot {} not saved: {}", path, error);
    return false;
  }
  log_info("screenshot saved to {}", path);
  return true;
}

int FrameLoop::run(const FrameLoopOptions& options) {
  using clock = std::chrono::steady_clock;
  int status = 0;
  int frame = 0;
  auto previous = clock::now();
  auto last_shown = previous;
  while (!engine_.quit_requested()) {
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - previous).count();
    previous = now;
    engine_.frame(dt);
    ++frame;
    // Worked out after the frame, so that a quit requested during it still gets its final
    // screenshot and swap before the loop ends.
    const bool last = engine_.quit_requested() || (options.frames > 0 && frame >= options.frames);
    // Taken before the frame is shown, from the finished back buffer.
    if (std::string asked = take_screenshot_request(); !asked.empty()) save_frame(asked);
    if (last && !options.screenshot.empty() && !save_frame(options.screenshot)) status = 1;
    window_.swap();
    auto shown = clock::now();
    // The first frame is timed from process start and kept out of the frame times. Later ones are
    // measured from swap to swap: three frames give one start time and two intervals.
    if (frame == 1) stats_.first_frame_seconds = process_uptime_seconds();
    else stats_.add_frame(std::chrono::duration<double, std::milli>(shown - last_shown).count());
    last_shown = shown;
    if (last) break;
  }
  return status;
}

}  // namespace eng
