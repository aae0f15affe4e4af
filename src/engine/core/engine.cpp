/*
 * Drives one frame: converts real time to whole microseconds, spends them in fixed steps, then
 * runs updates, presentation and clean-up. Scene loads requested during the frame are handled near
 * its end, after end_of_frame, so no step or update sees its scene replaced midway.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

Engine::Engine() = default;

void Engine::remove_phases(FramePhases* phases) {
  phases_.erase(std::remove(phases_.begin(), phases_.end(), phases), phases_.end());
}

bool Engine::load_scene_now(const std::string& name) {
  if (!loader_) {
    log_error("no scene loader to load '{}'", name);
    return false;
  }
  // The old scene is gone before the loader can fail, so there is nothing to fall back to; a
  // failure also skips the new name and the hooks.
  scene_.clear_for_load();
  std::string error;
  if (!loader_->load(scene_, name, error)) {
    log_error("scene '{}' did not load: {}", name, error);
    return false;
  }
  scene_.set_name(name);
  for (auto& hook : loaded_hooks_) hook(scene_);
  return true;
}

void Engine::handle_scene_loads() {
  if (auto async = scene_.pending_async_load()) {
    if (async->progress < 0.9f && !async->failed) {
      std::string error;
      if (loader_ && loader_->prepare(async->scene_name, error)) {
        async->progress = 0.9f;
      } else {
        async->failed = true;
        log_error("scene '{}' could not be prepared: {}", async->scene_name, error);
        scene_.clear_pending_load();
        return;
      }
    }
    if (async->allow_activation) {
      std::string name = async->scene_name;
      scene_.clear_pending_load();
      bool ok = load_scene_now(name);
      async->progress = 1.0f;
      async->done = ok;
      async->failed = !ok;
    }
    // Also reached while an async load waits for activation, so a plain pending load has to wait
    // behind it.
    return;
  }
  if (!scene_.pending_load().empty()) {
    std::string name = scene_.pending_load();
    scene_.clear_pending_load();
    load_scene_now(name);
  }
}

void Engine::frame(double real_seconds) {
  Time& t = scene_.time();
  if (headless_) real_seconds = kFixedDeltaTime;
  // Written as a negated test so that NaN becomes 0 as well as negative times.
  if (!(real_seconds >= 0.0)) real_seconds = 0.0;
  real_seconds = std::min(real_seconds, 1.0);  // a stall (debugger, suspend) is not a flight

  t.unscaled_frame_delta = static_cast<float>(real_seconds);
  t.unscaled_time += real_seconds;
  float scale = std::max(0.0f, t.time_scale);
  int64_t scaled_us = static_cast<int64_t>(std::llround(real_seconds * 1e6 * scale));
  // Derived from the rounded microseconds, so updates and fixed steps advance by the same amount.
  t.frame_delta = static_cast<float>(scaled_us) * 1e-6f;
  t.game_time += t.frame_delta;

  for (FramePhases* p : phases_) p->input(scene_);

  accumulator_us_ += scaled_us;
  int steps = 0;
  // With 0.02 s steps, a 0.05 s frame at scale 1 adds 50000: two steps run and 10000 carries over
  // to the next frame.
  while (accumulator_us_ >= kFixedStepMicros) {
    if (steps >= t.max_catch_up_steps) {
      accumulator_us_ = 0;  // drop the backlog rather than spiral
      break;
    }
    accumulator_us_ -= kFixedStepMicros;
    scene_.run_fixed_step();
    ++steps;
  }
  // While paused the remainder is dropped, so resuming starts from a full step.
  if (scale == 0.0f) accumulator_us_ = 0;

  scene_.run_update();
  scene_.run_late_update();
  for (FramePhases* p : phases_) p->render(scene_);
  for (FramePhases* p : phases_) p->interface_pass(scene_);
  scene_.run_gui();
  scene_.end_of_frame();
  handle_scene_loads();
  ++t.frame_count;
}

}  // namespace eng
