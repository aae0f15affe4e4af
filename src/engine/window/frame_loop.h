#pragma once
// Drives the engine with real time in the window: each frame pumps SDL events (window close
// asks the engine to quit, focus changes go to a handler, Alt+Enter and F11 switch fullscreen,
// and every event goes on to the event handler, the input module's), lets the engine run its
// steps, draws the scene with the renderer and then the overlay (the interface), and shows
// the frame. Timed runs (--frames N) collect frame statistics.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/window/frame_stats.h"
#include "engine/window/window.h"

union SDL_Event;

namespace eng {

class SceneRenderer;

struct FrameLoopOptions {
  int frames = 0;          // stop after this many frames (0: when the engine is asked to quit)
  std::string screenshot;  // save the last frame here (PNG)
};

class FrameLoop : public FramePhases {
 public:
  // The renderer may be null (nothing is drawn; the overlay still runs).
  FrameLoop(Engine& engine, Window& window, SceneRenderer* renderer);
  ~FrameLoop() override;

  // Start of the input phase, before events are pumped (the input module's begin_frame).
  void set_begin_input(std::function<void()> f) { begin_input_ = std::move(f); }
  // Every SDL event, after the window's own handling.
  void set_event_handler(std::function<void(const SDL_Event&)> f) { on_event_ = std::move(f); }
  // True when the window gains focus, false when it loses it (pause the audio).
  void set_focus_handler(std::function<void(bool focused)> f) { on_focus_ = std::move(f); }
  // Drawn after the 3D scene each frame, with the drawable's size in pixels.
  void set_overlay(std::function<void(Scene&, int width, int height)> f) { overlay_ = std::move(f); }

  // Runs until the engine is asked to quit or the frame count is reached. Returns 0, or 1 when
  // the screenshot could not be saved.
  int run(const FrameLoopOptions& options);
  const FrameStats& stats() const { return stats_; }
  bool focused() const { return focused_; }

  void input(Scene& scene) override;
  void render(Scene& scene) override;

 private:
  bool save_frame(const std::string& path);

  Engine& engine_;
  Window& window_;
  SceneRenderer* renderer_;
  std::function<void()> begin_input_;
  std::function<void(const SDL_Event&)> on_event_;
  std::function<void(bool)> on_focus_;
  std::function<void(Scene&, int, int)> overlay_;
  FrameStats stats_;
  bool focused_ = true;
};

}  // namespace eng
