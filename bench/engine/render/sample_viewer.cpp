// Opens a window on the sample scene. With --frames N it renders N frames and prints the frame
// statistics; with --screenshot FILE it saves the last frame.
//   xvfb-run -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 propwash_sample_viewer --frames 600
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_renderer.h"
#include "engine/window/display_options.h"
#include "engine/window/frame_loop.h"
#include "support/sample_scene.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  eng::DisplayOptions options;
  std::string error;
  if (!eng::parse_display_options(args, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!args.empty()) {
    std::fprintf(stderr, "usage: propwash_sample_viewer [options]\n%s", eng::display_options_help());
    return 2;
  }
  eng::Window window;
  if (!window.open(options.window_config("Propwash sample"), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto renderer = eng::SceneRenderer::create(&error);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  eng::Engine engine;
  sample::SampleScene scene = sample::build_sample_scene(engine.scene());
  // A viewpoint for looking around while tuning: PROPWASH_SAMPLE_CAMERA="x y z target_x target_y target_z".
  if (const char* pose = std::getenv("PROPWASH_SAMPLE_CAMERA")) {
    float v[6];
    if (std::sscanf(pose, "%f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6) {
      scene.camera->transform().set_position({v[0], v[1], v[2]});
      scene.camera->transform().look_at({v[3], v[4], v[5]});
    }
  }
  // Objects to leave out while measuring what costs what: PROPWASH_SAMPLE_HIDE="Trees,Smoke".
  if (const char* hide = std::getenv("PROPWASH_SAMPLE_HIDE")) {
    std::string list = std::string(",") + hide + ",";
    for (eng::GameObject* go : engine.scene().root_objects())
      if (list.find("," + go->name + ",") != std::string::npos) go->set_active(false);
  }
  if (const char* fog = std::getenv("PROPWASH_SAMPLE_FOG")) eng::render_settings(engine.scene()).fog.density = std::strtof(fog, nullptr);
  eng::FrameLoop loop(engine, window, renderer.get());
  int status = loop.run({options.frames, options.screenshot});
  if (options.frames > 0) {
    std::printf("%s", loop.stats().report().c_str());
    const eng::RenderStats& rs = renderer->stats();
    std::printf("last frame: %d draw calls, %lld triangles, %d meshes, %d instances, %d terrain chunks, %d particles\n",
                rs.draw_calls, static_cast<long long>(rs.triangles), rs.meshes, rs.instances, rs.terrain_chunks, rs.particles);
  }
  return status;
}
