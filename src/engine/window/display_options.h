#pragma once
// The display options of the command line, parsed for the app:
//   --frames N          render N frames, print the frame statistics and exit
//   --screenshot FILE   save the last frame as a PNG
//   --windowed          a window (the default)
//   --fullscreen        borderless fullscreen at the desktop's size
//   --size WxH          window size (default 1280x720)
//   --no-vsync          do not wait for the display's refresh
#include <string>
#include <vector>

#include "engine/window/window.h"

namespace eng {

struct DisplayOptions {
  int frames = 0;  // 0: run until the window closes
  std::string screenshot;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;

  WindowConfig window_config(std::string title = "Propwash") const;
};

// Takes the options above out of `args` (leaving the others for the caller, in order) into
// `out`; false with a message for a bad or missing value.
bool parse_display_options(std::vector<std::string>& args, DisplayOptions& out, std::string& error);
// Lines for the app's --help.
const char* display_options_help();

}  // namespace eng
