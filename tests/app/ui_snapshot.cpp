// Renders the sample canvas once and saves it as a PNG, to look at text quality and layout.
//   xvfb-run -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 ui_snapshot out.png [w h [density]]
// A density of 2 draws a w x h window on a drawable twice as large (high-density screens).
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/offscreen_gl.h"
#include "support/sample_canvas.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace eng;

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "ui_snapshot.png";
  int w = argc > 3 ? std::atoi(argv[2]) : 1280, h = argc > 3 ? std::atoi(argv[3]) : 720;
  int density = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
  int dw = w * density, dh = h * density;
  test::OffscreenGl gl;
  std::string error;
  if (!gl.open(dw, dh, error)) {
    std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return 1;
  }
  {
    Scene scene;
    UiSystem& ui = scene.system<UiSystem>();
    ui.set_screen_size({static_cast<float>(w), static_cast<float>(h)});
    sample::SampleCanvas canvas = sample::build_sample_canvas(scene);
    // Two taps on the button, as a player would.
    auto corners = static_cast<RectTransform&>(canvas.button->transform()).get_world_corners();
    Vec2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    for (int i = 0; i < 2; ++i) {
      Pointer p;
      p.id = 1;
      p.position = at;
      p.pressed = p.released = true;
      ui.process_pointers(std::span<const Pointer>(&p, 1));
    }
    // One frame of the game's updates, as before any real draw.
    scene.time().unscaled_frame_delta = scene.time().frame_delta = 0.02f;
    scene.run_update();
    scene.run_late_update();
    glClearColor(0.33f, 0.52f, 0.70f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiRenderer renderer;
    renderer.draw(scene, dw, dh);
    std::printf("%d draw calls\n", renderer.last_draw_calls());
    std::vector<uint8_t> px = gl.read();
    if (!stbi_write_png(out, dw, dh, 4, px.data(), dw * 4)) {
      std::fprintf(stderr, "cannot write %s\n", out);
      return 1;
    }
  }
  std::printf("wrote %s (%dx%d)\n", out, dw, dh);
  return 0;
}
