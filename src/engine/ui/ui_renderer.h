#pragma once
// Draws a scene's interface with OpenGL 3.3, over whatever the 3D pass left on screen: the
// window's overlay hook calls draw() with the drawable size. The whole interface goes out in
// one vertex buffer and as few draws as its textures allow (one per change of sprite texture
// or glyph page; usually one or two). Needs a current GL context; everything it draws is built
// by the headless UiSystem::build_mesh.
#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();  // frees its GL objects: destroy it while the context is current
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Lays out and draws every canvas of the scene. The interface's screen is the size the app
  // set on UiSystem (window pixels, the pointers' space); if it set none, the drawable's.
  void draw(Scene& scene, int drawable_width, int drawable_height);
  // Draws prepared geometry whose positions are in a screen of screen_size pixels.
  void draw_mesh(const UiMesh& mesh, Vec2 screen_size, int drawable_width, int drawable_height);
  // Draw calls issued by the last draw.
  int last_draw_calls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  UiMesh mesh_;
};

}  // namespace eng
