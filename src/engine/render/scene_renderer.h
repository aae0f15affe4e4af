#pragma once
// Draws a scene with OpenGL 3.3: every enabled camera in order of depth, each with its
// opaque geometry (meshes, instanced meshes, terrain, sea) front to back, then the sky where
// nothing was drawn, then transparent things (blended meshes, particles, trails, billboards)
// back to front. Needs a current GL context; without one, create() returns null and the
// components keep working headless with nothing drawn.
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/image.h"

namespace eng {

struct RenderStats {
  int cameras = 0;
  int draw_calls = 0;
  int64_t triangles = 0;
  int meshes = 0;          // mesh renderers drawn
  int instances = 0;       // instances drawn
  int terrain_chunks = 0;  // chunks drawn
  int particles = 0;       // particles drawn
};

class SceneRenderer {
 public:
  // Null, with a reason, when no OpenGL 3.3 context is current.
  static std::unique_ptr<SceneRenderer> create(std::string* error = nullptr);
  ~SceneRenderer();

  // Draws into the current framebuffer, width x height pixels (also sets the screen size the
  // cameras project with). Afterwards depth test, culling and blending are off and nothing is
  // bound, ready for the interface to draw over the scene.
  void render(Scene& scene, int width, int height);
  // The pixels of the current framebuffer, top row first.
  PixelImage read_pixels(int width, int height) const;
  const RenderStats& stats() const;
  // Frees GPU copies of meshes and textures nothing uses any more (also done every few seconds).
  void collect_garbage();

 private:
  SceneRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
