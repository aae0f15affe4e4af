#pragma once
// The frame driver: turns real time into fixed steps and runs one frame in the engine's order.
// The window and presentation layers plug in through FramePhases; headless runs use none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace eng {

// Presentation hooks of a frame, in the order the driver calls them.
class FramePhases {
 public:
  virtual ~FramePhases() = default;
  virtual void input(Scene&) {}
  virtual void render(Scene&) {}
  virtual void interface_pass(Scene&) {}
};

// Builds scene content by name (the content module provides the real one).
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // Puts the named scene's objects into the (cleared) scene; false with a message on failure.
  virtual bool load(Scene& scene, const std::string& name, std::string& error) = 0;
  // Parses ahead of activation, so an async load can hold at 90 %. Optional.
  virtual bool prepare(const std::string& name, std::string& error) { return true; }
};

class Engine {
 public:
  Engine();
  Scene& scene() { return scene_; }
  Time& time() { return scene_.time(); }

  // Headless: every frame is exactly one fixed step long (0.02 s), as fast as the CPU allows.
  void set_headless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }
  void set_loader(SceneLoader* loader) { loader_ = loader; }
  void add_phases(FramePhases* phases) { phases_.push_back(phases); }
  void remove_phases(FramePhases* phases);
  // Called after every scene load (the app reseeds the generator and wires services).
  void on_scene_loaded(std::function<void(Scene&)> f) { loaded_hooks_.push_back(std::move(f)); }

  // Loads a scene now, outside a frame (start-up).
  bool load_scene_now(const std::string& name);

  // One frame; real_seconds is the wall time since the previous frame (ignored when headless).
  void frame(double real_seconds);
  // Fixed steps run so far; frames run so far.
  int64_t fixed_steps() const { return scene_.time().fixed_tick; }

  bool quit_requested() const { return quit_; }
  void request_quit() { quit_ = true; }

 private:
  void handle_scene_loads();

  Scene scene_;
  SceneLoader* loader_ = nullptr;
  std::vector<FramePhases*> phases_;
  std::vector<std::function<void(Scene&)>> loaded_hooks_;
  bool headless_ = false;
  bool quit_ = false;
  int64_t accumulator_us_ = 0;
};

}  // namespace eng
