#pragma once
// Plugs the interface into the frame driver: in the interface pass it takes the window size
// and this frame's pointers from the window and input layers and delivers the pointer events.
//
//   eng::UiFrame ui_frame;
//   ui_frame.screen_size = [&] { return window.size(); };
//   ui_frame.pointers = [&] { return input.pointers(); };
//   engine.add_phases(&ui_frame);
//   window.set_overlay([&](int w, int h) { ui_renderer.draw(engine.scene(), w, h); });
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

class UiFrame : public FramePhases {
 public:
  std::function<Vec2()> screen_size;            // window pixels
  std::function<std::vector<Pointer>()> pointers;

  void interface_pass(Scene& scene) override {
    UiSystem& ui = scene.system<UiSystem>();
    if (screen_size) ui.set_screen_size(screen_size());
    std::vector<Pointer> p = pointers ? pointers() : std::vector<Pointer>{};
    ui.process_pointers(p);
  }
};

}  // namespace eng
